// The Pareto analysis's results screen: the category summary and its two outputs.
#include <cstring>
#include <string>
#include <vector>

#include "modlib/core/data/file_layout.h"
#include "modlib/stats/text_helpers.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/menu_driver.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/screen_numbers.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"
#include "qua/charts/chart_reports.h"
#include "qua/shewhart/chart_kinds.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/sample_statistics.h"
#include "qua/shewhart/spec_options.h"
#include "qua/shewhart/spec_screen.h"
#include "qua/special/pareto/pareto_chart.h"
#include "qua/special/pareto/pareto_screens.h"
#include "qua/special/pareto/pareto_table.h"

namespace qua {
namespace {

// Shows the tally's key figures above a two-item menu and hands control to the shared
// option-screen driver, which calls back into this code to build the menu, draw the page and carry
// out a choice. Both outputs first have pareto_table rebuild the one shared result table from the
// tally; the chart is then plotted from it, while the summary is shown by pareto_table itself.
// pareto_results must put the ranking into a valid starting order before either can run.
constexpr int kMessageRow = 12;
constexpr int kMenuRow = 8;
constexpr int16_t kChartItem = 1;
constexpr int16_t kSummaryItem = 2;
constexpr int kMostListedNamed = 200;
constexpr uint8_t kGrid[2] = {kChartItem, kSummaryItem};

modlib::MenuState& menu() {
    static modlib::MenuState m;
    return m;
}

void build_menu() {
    // Built once and static, because the menu state keeps only a pointer to its bytes.
    static const std::vector<uint8_t> descriptor = modlib::make_menu_descriptor(
        kMenuRow, 2, {6}, {2}, {"p - Pareto chart", "d - Display chart summary"});
    modlib::MenuState& m = menu();
    m.descriptor = descriptor.data();
    m.grid = kGrid;
    m.grid_rows = 2;
    m.grid_columns = 1;
}

void full_display() {
    const ParetoTally& t = pareto_tally();
    modlib::reset_window_depth();
    modlib::clear_screen_and_windows();
    modlib::set_colour_frame();
    modlib::draw_frame(1, 1, 80, 14, 1);
    for (int row : {3, 6}) modlib::draw_horizontal_line(0xC3, 0xC4, 0xB4, row, 1, 80);
    modlib::set_colour_normal();
    static const char kHeading[] = "Pareto Chart and Analysis";
    show_screen_heading(7, kHeading, int(sizeof kHeading - 1));
    char name[8];
    std::memcpy(name, variable_name(sample_statistics().measurement_variable), 8);
    modlib::squeeze_name(name);
    modlib::write_at(4, 7, "Variable: ");
    modlib::set_colour_field();
    modlib::write_text_at(4, 17, 8, name);
    modlib::set_colour_normal();
    modlib::write_at(4, 32, "Number of Categories: ");
    // At most five characters of the count are shown.
    modlib::write_field_text(4, 54, std::to_string(t.categories).substr(0, 5).c_str());
    modlib::write_at(5, 7, "Mean Value per Category: ");
    modlib::write_field_real(5, 32, float(t.mean), 8);
    modlib::write_at(5, 48, "Standard Deviation: ");
    modlib::write_field_real(5, 68, float(t.deviation), 8);
}

void no_lines() {}
void no_fields() {}

// The menu letters are lower case, so a typed P has to count as p.
uint8_t fold_key(uint8_t key) {
    uint8_t lower = 0;
    modlib::lower_case_char(key, lower);
    return lower;
}

spec::After dispatch(int16_t code) {
    const ParetoTally& t = pareto_tally();
    if (code == kChartItem) {
        // The table is rebuilt even if the summary has just filled it, because numeric row labels
        // are aligned differently for the chart and for the summary.
        pareto_table(kParetoForChart);
        plot_pareto_chart(pareto_result_table(), t.categories);
        return spec::After::kFullDisplay;
    }
    if (code != kSummaryItem) return spec::After::kMenu;
    const auto& layout = modlib::file_layout();
    // With aggregated data from a file with case names, the summary is limited to 200 categories:
    // 201 are refused before the table is touched, while the chart remains available. Raw data is
    // exempt, as its rows are codes and not cases.
    if (t.categories > kMostListedNamed && layout.has_case_names && layout.case_name_size > 0 &&
        chart_options().pareto_input != kRawInput) {
        spec::refuse_option(" Too many samples; can only plot chart.");
        return spec::After::kMenu;
    }
    pareto_table(kParetoSummary);
    return spec::After::kFullDisplay;
}

}  // namespace

int pareto_results() {
    ParetoTally& t = pareto_tally();
    // The sort uses these entries as 1-based indices into the values, so they must be a
    // permutation of 1 to the category count. Starting from the tally's own order also decides how
    // equal values are ranked.
    for (int r = 1; r <= t.categories; ++r) t.order[r - 1] = int16_t(r);
    chart_message_row() = kMessageRow;
    modlib::MenuState& m = menu();
    m.current_item = kChartItem;
    m.row = kChartItem;
    m.column = 1;
    spec::run_screen({&m, kMenuRow, 2, build_menu, full_display, no_lines, no_fields, fold_key,
                      dispatch, print_pareto_report});
    modlib::mark_menu_item(kMenuRow, 1, 2);
    return 1;
}

}  // namespace qua

// The definition dialog of the attribute charts: the chart type and the variables with the
// counts (or proportions) and the sample sizes; it ends in the data reduction.
#include <cstring>
#include <string>
#include <vector>

#include "modlib/core/session/session_block.h"
#include "modlib/ui/screen/menu_driver.h"
#include "modlib/ui/screen/screen_numbers.h"
#include "modlib/ui/screen/text_screen.h"
#include "qua/shewhart/chart_kinds.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/definition_dialogs.h"
#include "qua/shewhart/dialog_frame.h"
#include "qua/shewhart/reduction_messages.h"
#include "qua/shewhart/sample_reduction.h"
#include "qua/shewhart/sample_statistics.h"

namespace qua {
namespace {

using dialog::show_name_or_none;

constexpr int kPageRows = 12;
constexpr int kMessageRow = 11;
constexpr int kNameColumn = 50;
constexpr int16_t kItemChart = 1, kItemVariables = 2;

constexpr char kTitle[] = "Defining Variables for Attribute Control Chart";
constexpr char kNeedSizes[] = " Select variable with sample sizes.";
constexpr char kNeedCounts[] = " Select variable with counts (e.g., no. defective).";

const char* chart_line(int16_t kind) {
    switch (kind) {
    case kCChart: return "C CHART (Number of Defects; Distribution: Poisson)";
    case kUChart: return "U CHART (Number of Defects per Unit; Distribution: Poisson)";
    case kNpChart: return "Np CHART (Number Defective; Distribution: Binomial)";
    default: return "P CHART (Fraction Defective; Distribution: Binomial)";
    }
}


class AttributeDialog {
public:
    explicit AttributeDialog(int16_t& kind) : kind_(kind) {
        menu_.current_item = 3;  // the variables item
        menu_.row = 3;
        menu_.column = 1;
    }

    int next_action() {
        dialog::draw_page(kPageRows, kTitle);
        const std::vector<std::string> items = {
            "c - Chart:", "", kind_ == kCChart ? "v - variable: " : "v - variables:"};
        descriptor_ = modlib::make_menu_descriptor(5, 1, {6}, {3}, items);
        menu_.descriptor = descriptor_.data();
        menu_.grid = kGrid;
        menu_.grid_rows = 3;
        menu_.grid_columns = 1;
        draw_fields();
        const bool ready = state() == 3;
        dialog::show_state_hint(ready ? dialog::kHintReady : dialog::kHintVariablesOnly);
        const int action = dialog::menu_action(menu_, ready);
        // Menu items 1 and 3 are the chart and the variables.
        return action == 3 ? kItemVariables : action;
    }

    void act(int item) {
        if (item == kItemChart) {
            kind_ = int16_t(kind_ % 4 + 1);
            chart_options().centre_source_1 = kFromData;
            chart_options().sigma_source = kFromData;
        } else if (item == kItemVariables) {
            choose_variables();
        }
    }

private:
    static constexpr uint8_t kGrid[3] = {1, 0, 3};

    void draw_fields() const {
        const SampleStatistics& s = sample_statistics();
        modlib::set_colour_field();
        modlib::write_at(5, 18, chart_line(kind_));
        modlib::set_colour_normal();
        modlib::write_at(7, 22, "counts (e.g., no. defect):");
        show_name_or_none(7, kNameColumn, case_tally().code_list_count > 0, s.measurement_variable);
        if (kind_ == kCChart) return;
        modlib::write_at(8, 35, "sample sizes:");
        show_name_or_none(8, kNameColumn, chart_options().size_selected > 0, s.size_variable);
    }

    int state() const {
        const bool counts = case_tally().code_list_count > 0;
        if (kind_ == kCChart) return counts ? 3 : 1;
        return counts && chart_options().size_selected > 0 ? 3 : 1;
    }

    void choose_variables() {
        SampleStatistics& s = sample_statistics();
        CaseTally& t = case_tally();
        ChartOptions& o = chart_options();
        if (kind_ == kCChart) {
            int16_t v = t.code_list_count > 0 ? s.measurement_variable : 0;
            if (dialog::enter_variable_number(7, kNameColumn, v, 0, 0) != 0) return;
            s.measurement_variable = v;
            t.code_list_count = 1;
            return;
        }
        dialog::TwoVariables d{{"VAR W/ COUNTS (NO.DEFECT):", "VAR /W SAMPLE SIZES:"},
                               {kNeedCounts, kNeedSizes}};
        const int rc = dialog::choose_two_variables(d);
        t.code_list_count = d.counts[0];
        o.size_selected = d.counts[1];
        if (rc != 0) return;
        s.measurement_variable = d.variables[0];
        s.size_variable = d.variables[1];
    }

    int16_t& kind_;
    std::vector<uint8_t> descriptor_;
    modlib::MenuState menu_;
};

int reduce(int16_t kind) {
    dialog::show_computing();
    int16_t warning = 0, error = 0;
    reduce_attribute_samples(kind, warning, error);
    return dialog::report_reduction(warning, error, attribute_warning_text(warning),
                                    attribute_error_text(error));
}

}  // namespace

int define_attribute_chart(int16_t& chart_kind) {
    chart_message_row() = kMessageRow;
    if (chart_kind < kCChart || chart_kind > kPChart) chart_kind = kPChart;
    AttributeDialog d(chart_kind);
    for (;;) {
        const int action = d.next_action();
        if (action == dialog::kLeave) return 1;
        if (action == dialog::kGo) {
            if (reduce(chart_kind) == 0) return 0;
            continue;
        }
        d.act(action);
    }
}

}  // namespace qua

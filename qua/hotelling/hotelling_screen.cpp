// The procedure screen of the Hotelling T² chart: the definition and sample counts, the UCL
// for the p level, the smoothing line, and the outputs: the plot, the chart summary, the
// descriptive statistics, the covariances and the save of the standards.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "modlib/core/output/report_text.h"
#include "modlib/core/session/session_block.h"
#include "modlib/stats/missing_value.h"
#include "modlib/stats/text_helpers.h"
#include "modlib/ui/screen/file_dialogs.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/screen_numbers.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"
#include "modlib/ui/sheet/scroll_sheet.h"
#include "qua/charts/chart_levels.h"
#include "qua/charts/chart_reports.h"
#include "qua/charts/control_chart_plot.h"
#include "qua/hotelling/hotelling_data.h"
#include "qua/hotelling/hotelling_dialog.h"
#include "qua/hotelling/hotelling_limits.h"
#include "qua/hotelling/hotelling_tables.h"
#include "qua/hotelling/standards_file.h"
#include "qua/shewhart/chart_kinds.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/chart_result_table.h"
#include "qua/shewhart/moving_average_dialog.h"
#include "qua/shewhart/sample_statistics.h"
#include "qua/shewhart/spec_options.h"
#include "qua/shewhart/spec_screen.h"

namespace qua {
namespace {

// Runs the interactive screen on which the chart's p level and smoothing line are set and its
// outputs are called up. hotelling_chart_specifications computes the limits and hands the drawing,
// key and dispatch routines to spec::run_screen. They share one T2Screen, which holds the current
// limits, the menu and the flags telling draw_fields which rows to repaint. The counts, standards
// and T² values shown come from the work area and chart options, so the data pass has to be
// finished before the screen opens.
constexpr int kMessageRow = 19;
constexpr int kMenuRow = 10;
constexpr int kMenuColumn = 6;
constexpr int kSaveRow = 21;
constexpr int16_t kItemUcl = 1, kItemPlot = 3, kItemSmoothing = 4, kItemSummary = 5,
                  kItemDescriptive = 6, kItemCovariances = 7, kItemSave = 8;
// Maps menu slots to item codes; 0 is the blank second line and code 2 is not used. This table,
// kHotLetters and the labels in build_menu run in parallel over eight slots, so an item must be
// added or moved in all three.
constexpr uint8_t kCodes[8] = {1, 0, 3, 4, 5, 6, 7, 8};
constexpr char kHotLetters[9] = "u pmsdca";
constexpr char kNotComputable[] = " ----  ";

// The menu keeps a raw pointer into descriptor's bytes, so whoever reassigns the vector must set
// that pointer again, as build_menu does.
struct T2Screen {
    HotellingLimits limits;
    bool ucl_flag = true, smoothing_flag = true;
    std::vector<uint8_t> descriptor;
    modlib::MenuState menu;
};

T2Screen& screen() {
    static T2Screen s;
    return s;
}

// Has to run after each change of the p level; the plot and the summary take the stored limits and
// do not compute them again.
void recompute_limits() {
    const int p = hotelling_definition().measurement_count;
    screen().limits = hotelling_limits(chart_options().hotelling_p, p, t2_reference_size());
}

void build_menu() {
    T2Screen& s = screen();
    s.descriptor = modlib::make_menu_descriptor(
        kMenuRow, 1, {kMenuColumn}, {8},
        {"u - UCL:", "", "p - Plot current chart", "m - Moving average line:",
         "s - display chart Summary", "d - display Descriptive stats",
         "c - display Covariances/Correlations", "a - sAve within group std.dv's and correlations"});
    s.menu.descriptor = s.descriptor.data();
    s.menu.grid = kCodes;
    s.menu.grid_rows = 8;
    s.menu.grid_columns = 1;
}

// Fills the line-drawing place in the list given to run_screen; the rules of this screen are drawn
// by full_display.
void draw_lines() {}

void bar_text(int row, int column, const char* text) {
    modlib::set_colour_bar();
    modlib::write_text_at(row, column, int(std::strlen(text)), text);
    modlib::set_colour_normal();
}

// For fixed-length fields padded with blanks or zero bytes; a field with nothing else in it gives
// an empty string.
std::string trimmed(const char* text, int n) {
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\0')) --n;
    return std::string(text, size_t(n));
}

void show_variables() {
    const HotellingDefinition& d = hotelling_definition();
    modlib::write_at(4, 7, "Variables: ");
    modlib::show_integer(4, 18, d.measurement_count, 2);
    modlib::write_at(4, 20, ":");
    int row = 4, column = 22;
    modlib::set_colour_field();
    for (int i = 0; i < d.measurement_count; ++i) {
        // Each name takes 8 cells and a gap, so names start at columns 22, 31, 40, 49, 58 and 67;
        // the next would start at 76 and goes to a new row.
        if (column > 71) {
            ++row;
            column = 22;
        }
        char name[8];
        // Squeezing works on a copy, which leaves the variable's own name untouched.
        std::memcpy(name, variable_name(d.measurements[i]), 8);
        modlib::squeeze_name(name);
        modlib::write_text_at(row, column, 8, name);
        column += 9;
    }
    modlib::set_colour_normal();
}

void show_counts() {
    const ChartOptions& o = chart_options();
    const bool groups = o.hotelling_input != kT2Individuals;
    modlib::write_at(6, 7, "Samples: ");
    modlib::write_field_integer(6, 16, o.sample_count, 4);
    modlib::write_at(6, 22, "Total N: ");
    // average_n is a size per sample for grouped data but the number of observations for
    // individual ones. Three samples averaging 5 give 15, while 40 single observations are already
    // the total.
    const int32_t total = groups ? int32_t(std::lround(double(o.average_n) * o.sample_count))
                                 : int32_t(std::lround(o.average_n));
    modlib::write_field_integer(6, 31, total, 7);
    if (o.equal_n == kUnequalN) {
        modlib::write_at(6, 42, "Average N: ");
        modlib::write_field_real(6, 53, o.average_n, 6);
    } else {
        modlib::write_at(6, 42, "N per sample: ");
        modlib::write_field_integer(6, 56, std::lround(o.average_n), 6);
    }
    modlib::write_at(7, 7, "Sigma/Averages: ");
    if (o.hotelling_standards == kT2FromFile) {
        modlib::write_at(7, 23, "Standards from file: ");
        modlib::write_field_text(
            7, 44, trimmed(hotelling_definition().matrix_name, kFileNameChars).c_str());
    } else {
        modlib::write_field_text(7, 23, "Computed from data");
    }
}

void full_display() {
    const auto& s = modlib::session_block();
    modlib::reset_window_depth();
    modlib::clear_screen_and_windows();
    // The screen has just been wiped, so both changeable rows must be painted again by the next
    // draw_fields.
    screen().ucl_flag = screen().smoothing_flag = true;
    modlib::set_colour_frame();
    modlib::draw_frame(1, 1, 80, 20, 1);
    modlib::set_colour_frame();
    for (int row : {3, 8}) modlib::draw_horizontal_line(0xC3, 0xC4, 0xB4, row, 1, 80);
    modlib::set_colour_normal();
    bar_text(2, 7, "Hotelling T\xFD Chart");
    modlib::set_colour_bar();
    // Right-aligned to end at column 78, inside the frame: a title of 8 characters starts at
    // column 71.
    modlib::write_text_at(2, 79 - s.short_title_length, s.short_title_length, s.short_title);
    modlib::set_colour_normal();
    show_variables();
    show_counts();
    modlib::write_at(kMenuRow, 16, "p =");
}

void draw_ucl_row() {
    const HotellingLimits& l = screen().limits;
    const int p = hotelling_definition().measurement_count;
    modlib::clear_cells(kMenuRow, 20, 59);
    modlib::write_field_real(kMenuRow, 20, chart_options().hotelling_p, 6);
    modlib::write_at(kMenuRow, 32, "F (");
    modlib::show_integer(kMenuRow, 35, p, 3);
    modlib::write_at(kMenuRow, 38, ",");
    modlib::show_integer(kMenuRow, 39, l.df2, 5);
    modlib::write_at(kMenuRow, 44, ") = ");
    if (modlib::single_not_missing(l.f)) modlib::write_field_real(kMenuRow, 48, l.f, 6);
    else modlib::write_field_text(kMenuRow, 48, kNotComputable);
    modlib::write_at(kMenuRow, 54, "T\xFD = ");
    if (modlib::single_not_missing(l.ucl)) modlib::write_field_real(kMenuRow, 59, l.ucl, 6);
    else modlib::write_field_text(kMenuRow, 59, kNotComputable);
}

void draw_fields() {
    T2Screen& s = screen();
    if (s.ucl_flag) draw_ucl_row();
    // Row 13 is kMenuRow + 3, the slot of the moving average item, so it has to follow if the menu
    // is moved or reordered.
    if (s.smoothing_flag) draw_smoothing_line(13, 32);
    s.ucl_flag = s.smoothing_flag = false;
}

uint8_t fold_key(uint8_t key) { return key >= 'A' && key <= 'Z' ? uint8_t(key + 32) : key; }

// u: the p level, strictly between 0 and 1, for which an F value can be found.
void edit_p_level() {
    ChartOptions& o = chart_options();
    // Set before editing, so that the row is painted again even when the edit is given up.
    screen().ucl_flag = true;
    for (;;) {
        // Edited as a copy: giving up the edit leaves the p level of the options as it was.
        float p = o.hotelling_p;
        const int rc = spec::edit_option(kMenuRow, 20, 7, p, [](float& x) -> const char* {
            // Null accepts the value and a text refuses it; 0, 1 and NaN all fail the two
            // comparisons.
            return x > 0 && x < 1 ? nullptr : " 0 < p < 1  ";
        });
        if (rc != 0) return;
        o.hotelling_p = p;
        bar_text(kMessageRow, 6, " Computing ... ");
        recompute_limits();
        draw_ucl_row();
        // The loop ends only with a p level that yields an F value, or when the edit is given up;
        // otherwise the user is asked again.
        if (modlib::single_not_missing(screen().limits.f)) return;
        spec::refuse_option(" Cannot compute F value for this p value.");
    }
}

// The number of cases a saved matrix is estimated from.
int32_t saved_cases() {
    // Standards read from a file keep that file's number of cases when saved again. Computed ones
    // take the rounded average sample size for grouped data, so sizes 4, 5 and 6 give 5, and the
    // number of observations for individual ones.
    const ChartOptions& o = chart_options();
    if (o.hotelling_standards == kT2FromFile) return hotelling_definition().matrix_cases;
    if (o.hotelling_input != kT2Individuals && o.average_n > 1.0f) return std::lround(o.average_n);
    return o.sample_count;
}

// a: the standard means, deviations and correlations saved as a standards file.
void save_standards() {
    const auto& s = modlib::session_block();
    const HotellingDefinition& d = hotelling_definition();
    const bool from_file = chart_options().hotelling_standards == kT2FromFile;
    for (int row = kSaveRow; row <= 25; ++row) modlib::clear_cells(row, 1, 80);
    static char name[kFileNameChars + 1];
    static char header[modlib::kHeaderTextLength];
    std::memcpy(header, from_file ? d.matrix_header : s.data_file_header, sizeof header);
    static const char kPrompt[] = "correlation MATRIX ";
    modlib::OutputFileRequest request;
    request.extension_letter = 'm';
    request.prompt = kPrompt;
    request.prompt_length = int(sizeof kPrompt - 1);
    request.unit = kStandardsSaveUnit;
    request.header = header;
    request.header_of_file = true;
    request.start_name = from_file ? d.matrix_name : nullptr;
    // Without a file name nothing is computed or written, and the caller redraws the cleared rows.
    if (modlib::enter_output_file(name, request) != 0) return;
    bar_text(kSaveRow, 1, " Computing ... ");
    StandardsSave save;
    save.name40 = name;
    save.header80 = header;
    save.cases = saved_cases();
    save.p = d.measurement_count;
    save.variables = d.measurements;
    save.means = hotelling_work().m;
    // w.q holds the covariance matrix S; w.p holds its inverse by now and would be the wrong
    // matrix to save.
    save.covariances = hotelling_work().q;
    const bool report = s.output_device == modlib::kOutputDisk || s.output_device == modlib::kOutputPrinter;
    save.report_row = int16_t(report ? 12 : 0);
    const int rc = write_standards_matrix(save);
    modlib::clear_cells(kSaveRow, 1, 80);
    modlib::clear_cells(kSaveRow + 1, 1, 80);
    const std::string shown = trimmed(name, kFileNameChars);
    const std::string text = rc == 0 ? "matrix is SAVED as " + shown
                                     : "writing errors, matrix, IS NOT SAVED in " + shown;
    modlib::write_at(kSaveRow, 1, text.c_str());
    modlib::wait_key_with_prompt_at(25, 1);
}

// Items that take over the screen ask for a full redraw afterwards, while those edited in place
// return to the menu and rely on the flags to repaint their own row.
spec::After dispatch(int16_t code) {
    switch (code) {
    case kItemUcl: edit_p_level(); return spec::After::kMenu;
    case kItemPlot: plot_hotelling_chart(screen().limits); return spec::After::kFullDisplay;
    case kItemSmoothing: {
        static const uint8_t* const codes = kCodes;
        screen().smoothing_flag = true;
        redraw_hotelling_options(codes, code);
        moving_average_line_dialog();
        return spec::After::kMenu;
    }
    case kItemSummary: hotelling_chart_table(kT2Listing, screen().limits); return spec::After::kFullDisplay;
    case kItemDescriptive: show_sample_statistics(); return spec::After::kFullDisplay;
    case kItemCovariances: show_covariance_tables(); return spec::After::kFullDisplay;
    case kItemSave: save_standards(); return spec::After::kFullDisplay;
    default: return spec::After::kMenu;
    }
}

void print_report() {
    // Has to be constructed before the report is printed and live until it is done, since the
    // report reads the records it sets.
    HotellingSharedFields shared;
    print_hotelling_report();
}

}  // namespace

void redraw_hotelling_options(const uint8_t* codes, int16_t current) {
    modlib::set_colour_normal();
    for (int slot = 0; slot < 8; ++slot) {
        // The blank slot has no letter to draw, and the current item keeps the look the menu gave
        // it.
        if (codes[slot] == 0 || codes[slot] == current) continue;
        modlib::write_char_at(kMenuRow + slot, kMenuColumn, uint8_t(kHotLetters[slot]));
    }
}

int hotelling_chart_specifications(int16_t chart_kind) {
    (void)chart_kind;
    T2Screen& s = screen();
    s.menu.current_item = kItemPlot;
    // The menu row counts from 1, and this works because the plot item with code 3 also stands in
    // the third slot of kCodes.
    s.menu.row = kItemPlot;
    s.menu.column = 1;
    // Routines that show progress or messages read this shared row, so it is set before anything
    // is computed for this screen.
    chart_message_row() = kMessageRow;
    recompute_limits();
    auto& h = modlib::sheet_headings();
    std::memset(h.heading, ' ', sizeof h.heading);
    return spec::run_screen({&s.menu, kMenuRow, 2, build_menu, full_display, draw_lines, draw_fields,
                             fold_key, dispatch, print_report});
}

}  // namespace qua

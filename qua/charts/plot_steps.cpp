// The shared steps of the chart plots.
#include "qua/charts/plot_steps.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "modlib/core/data/case_names.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/graph/axis_scale.h"
#include "modlib/stats/missing_value.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/screen_numbers.h"
#include "modlib/ui/screen/text_screen.h"
#include "qua/charts/chart_levels.h"
#include "qua/shewhart/chart_kinds.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/line_text.h"
#include "qua/shewhart/sample_labels.h"
#include "qua/shewhart/sample_statistics.h"

namespace qua {

// These are the small steps the chart plots call before and while they fill a chart: two message
// lines, the spacing and text of sample labels, and points that may be missing. None of them keeps
// data of its own. The label for a sample works through the shared chart options, which it changes
// for one call and then restores.
void show_preparing_graph_line() {
    static constexpr char kPreparing[] = " Preparing graph ... ";
    const int row = chart_message_row();
    modlib::clear_cells(row, 5, 74);
    modlib::set_colour_bar();
    modlib::write_text_at(row, 6, int(sizeof kPreparing - 1), kPreparing);
    modlib::set_colour_normal();
}

void refuse_too_many_points() {
    static constexpr char kTooMany[] = " Too many points/lines to plot; turn off some options.";
    modlib::beep_times(1);
    modlib::show_message_wait_key(int(sizeof kTooMany - 1), kTooMany);
}

int sample_label_step(int k) {
    if (k <= 10) return 1;
    float low = 1.0f, high = float(k), step = 1.0f;
    modlib::scale_axis(low, high, step, 10, 10);
    // Plots divide by this step to count their labels and lines, so it must not fall to 0.
    return std::max(1, int(std::lround(step)));
}

void sample_axis_label(int16_t kind, int i, char* text8) {
    // An i outside the table takes the first or last code instead of reading past the array.
    const int16_t code = sample_code_table().codes[std::clamp(i, 1, kMaxSampleCodes) - 1];
    if (kind == kPlotAttribute) {
        char text[modlib::kCaseNameLength];
        std::memset(text, ' ', sizeof text);
        modlib::integer_text(code, 6, text);
        if (modlib::file_layout().has_case_names) {
            char name[modlib::kCaseNameLength];
            modlib::read_case_name(code, name);
            bool blank = true;
            for (char c : name) blank = blank && (c == ' ' || c == '\0');
            // The number written above stays as the label when the case name holds only blanks or
            // zero bytes.
            if (!blank) std::memcpy(text, name, sizeof text);
        }
        std::memcpy(text8, text, kLabelChars);
        return;
    }
    ChartOptions& o = chart_options();
    // make_sample_label has no argument for the kind of input, so the option carries it; without
    // the restore below, later readers would see the Hotelling kind.
    const int16_t input = o.sample_input;
    // The T² chart names its samples by its own kind of input.
    if (kind == kPlotHotelling) o.sample_input = o.hotelling_input;
    make_sample_label(code, text8, kLabelChars);
    o.sample_input = input;
}

bool value_point(SeriesWriter& w, float x, float y) {
    // A gap takes two cells like a point, so a caller's cell count holds whatever is missing.
    return modlib::single_not_missing(y) != 0 ? w.point(x, y) : w.gap();
}

void value_label(char* text8, const char* prefix, float value, int width) {
    LineText line;
    if (*prefix) line.text(1, prefix);
    // The number starts right after the prefix: "W:" with width 6 fills characters 3 to 8.
    line.real(1 + int(std::strlen(prefix)), value, width).copy_to(text8, kLabelChars);
}

}  // namespace qua

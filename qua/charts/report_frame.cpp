// The common frame of the chart reports and its line writers.
#include "qua/charts/report_frame.h"

#include <cmath>
#include <cstring>

#include "modlib/core/data/file_layout.h"
#include "modlib/core/data/value_labels.h"
#include "modlib/core/output/number_format.h"
#include "modlib/core/output/number_text.h"
#include "modlib/core/output/output_device.h"
#include "modlib/core/output/put_real_auto.h"
#include "modlib/core/output/report_headers.h"
#include "modlib/core/output/report_page.h"
#include "modlib/core/output/report_text.h"
#include "modlib/core/session/session_block.h"
#include "modlib/stats/missing_value.h"
#include "modlib/stats/text_helpers.h"
#include "modlib/ui/dialogs/selection_screen.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/sample_statistics.h"

namespace qua::report {
namespace {

// Chart reports are built here line by line: the writers place texts and numbers at columns of the
// current output line, and emit prints it. begin_report prints the common head, after which a
// report adds its own lines. Since report_wanted is not called by any of these writers, a report
// has to ask it first.
constexpr int kCodeEntryColumns = 14;
constexpr char kVariableListTitle[] = "VARIABLE LIST and missing data values:";

bool blank_label(const char* label) {
    for (int i = 0; i < modlib::kLabelLength; ++i)
        if (label[i] != ' ' && label[i] != '\0') return false;
    return true;
}

}  // namespace

bool report_wanted() {
    const auto& s = modlib::session_block();
    return s.output_device != modlib::kOutputOff && s.report_style != modlib::kStyleBrief;
}

void begin_report(const std::vector<int16_t>& variables) {
    modlib::print_data_file_line();
    modlib::skip_output_lines(1);
    text(1, kVariableListTitle);
    emit();
    modlib::DataFileWork& work = chart_data_file();
    // squeeze_name changes a name in place, so it works on this copy and the data file's own names
    // keep their blanks.
    static char names[modlib::kMaxVariables][8];
    std::memcpy(names, work.names, sizeof names);
    for (int16_t v : variables)
        if (v >= 1 && v <= modlib::kMaxVariables) modlib::squeeze_name(names[v - 1]);
    modlib::VariableListSource list;
    list.count = int16_t(variables.size());
    // The list only points to the numbers, names and missing codes; they must stay in place until
    // print_variable_list returns.
    list.numbers = variables.data();
    list.slots = modlib::session_block().variable_count;
    list.names = names;
    list.missing_codes = work.missing;
    // Any value size other than 8 is passed on as 4.
    list.value_size = modlib::file_layout().value_size == 8 ? 8 : 4;
    modlib::print_variable_list(list);
    modlib::print_selection_status();
    blank_line();
}

void text(int column, const char* t) {
    modlib::put_output_text(int16_t(column), int16_t(std::strlen(t)), t);
}

void real(int column, double value, int width) {
    int16_t c = int16_t(column);
    // A NaN is turned into the missing value, which prints as blanks; other values are printed in
    // single precision.
    const float v = std::isnan(value) ? modlib::missing_real() : float(value);
    modlib::put_real_auto(v, int16_t(width), c, modlib::kFlagOutputLine);
}

void whole(int column, int32_t value, int width) {
    int16_t written = 0, c = int16_t(column);
    modlib::format_integer(value, int16_t(width), written, c, modlib::kFlagOutputLine);
}

void name(int column, int variable) {
    char n[8];
    std::memcpy(n, variable_name(variable), sizeof n);
    modlib::squeeze_name(n);
    modlib::put_output_text(int16_t(column), 8, n);
}

void emit() { modlib::emit_output_line(); }

void blank_line() { modlib::skip_output_lines(1); }

void code_list(int label_column, int first_column, int wrap_column, int labelling_variable) {
    // The style is compared by order, so the styles below MEDIUM print nothing here, not even an
    // empty line.
    if (modlib::session_block().report_style < modlib::kStyleMedium) return;
    const SampleCodeTable& codes = sample_code_table();
    const int width = modlib::output_line_width();
    text(label_column, "Codes: ");
    int column = first_column;
    for (int i = 0; i < codes.code_count; ++i) {
        // With a width of 80 and a first column of 8, entries start at 8, 22, 36, 50 and 64; the
        // next would start at 78 and need column 92, so it wraps.
        if (column + kCodeEntryColumns > width) {
            emit();
            column = wrap_column;
        }
        whole(column, codes.codes[i], 4);
        // The code is looked up as a real; a result of 0 means that a label was found, and a label
        // of blanks is treated as none.
        float value = float(codes.codes[i]);
        char label[modlib::kLabelLength];
        std::memset(label, ' ', sizeof label);
        if (modlib::lookup_value_label(value, label, labelling_variable, 0) == 0 && !blank_label(label)) {
            text(column + 4, "=");
            modlib::put_output_text(int16_t(column + 5), modlib::kLabelLength, label);
        }
        column += kCodeEntryColumns;
    }
    // Prints the last, unfinished line, or "Codes: " alone when the table is empty.
    emit();
}

void cases_per_sample() {
    const ChartOptions& o = chart_options();
    if (o.equal_n == kUnequalN) {
        text(1, "Average number of cases per sample: ");
        // The text has 36 characters, so the number follows it directly at column 37; the
        // equal-size text below has 28, hence column 29.
        real(37, o.average_n, 6);
    } else {
        text(1, "Number of cases per sample: ");
        // Equal sizes are held as a real average, so rounding keeps a value such as 4.9999 from
        // printing as 4.
        whole(29, nearest(o.average_n), 6);
    }
    emit();
}

// lround does not depend on the rounding mode: 2.5 gives 3 and -2.5 gives -3.
int32_t nearest(double x) { return int32_t(std::lround(x)); }

}  // namespace qua::report

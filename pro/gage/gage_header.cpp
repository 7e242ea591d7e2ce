// The printed header of a gage study's report.
#include "pro/gage/gage_procedure.h"

#include <cstring>
#include <string>
#include <vector>

#include "modlib/core/data/file_layout.h"
#include "modlib/core/output/output_device.h"
#include "modlib/core/output/report_headers.h"
#include "modlib/core/output/report_page.h"
#include "modlib/core/output/report_text.h"
#include "modlib/core/session/session_block.h"
#include "modlib/stats/text_helpers.h"
#include "modlib/ui/dialogs/selection_screen.h"
#include "pro/gage/gage_study.h"
#include "pro/line_text.h"
#include "pro/module_state.h"

namespace process {
namespace {

using namespace modlib;

// Composes the report header of a study whose cells are already filled: the variables used, the
// measurement's mean and standard deviation, and the count and codes of the three factors. Pieces
// of text are placed by column on one shared output line, and emit_output_line sends it out, so a
// line's pieces must be in place before its emit.
constexpr int kCodesColumn = 29;
constexpr int kEntryWidth = 14;

void print_variables() {
    const RRStudy& s = rr_study();
    std::vector<int16_t> numbers = {s.measure_variable, s.operator_variable, s.part_variable};
    if (s.trial_chosen == 1) numbers.push_back(s.trial_variable);
    // The names are squeezed in a copy, which leaves the module's working names as they are. The
    // whole table is copied because the list looks names up by variable number.
    static char names[kMaxVariables][8];
    std::memcpy(names, process_data_file_work().names, sizeof names);
    // Variable numbers count from 1; the range test keeps a number outside the table from indexing
    // beyond the copy.
    for (int16_t v : numbers)
        if (v >= 1 && v <= kMaxVariables) squeeze_name(names[v - 1]);
    VariableListSource source;
    source.count = int16_t(numbers.size());
    source.numbers = numbers.data();
    source.slots = session_block().variable_count;
    source.names = names;
    source.missing_codes = process_data_file_work().missing;
    source.value_size = file_layout().value_size;
    print_variable_list(source);
}

// The factor's count and variable, then its codes with their value labels, as many to a
// line as the printer's line width takes.
void print_factor(int factor, const char* label, int label_column, int count, int variable) {
    skip_output_lines(1);
    line_text(label_column, label);
    // Left-aligned, so that "(variable: " at column 32 leaves every digit of it.
    line_text(29, std::to_string(count).c_str());
    if (variable > 0) {
        line_text(32, "(variable: ");
        const std::string name = variable_name(variable);
        line_text(43, (name + ")").c_str());
    }
    emit_output_line();
    // Without a trial variable there are no codes from the file to list, so the count stands
    // alone.
    if (factor == kTrialFactor && variable <= 0) return;
    line_text(22, "Codes: ");
    int column = kCodesColumn;
    const int width = output_line_width();
    for (int level = 1; level <= count; ++level) {
        // With a width of 80, entries start at 29, 43 and 57; the next would need 71 + 14 = 85 and
        // wraps. The first test lets a line's first entry through even on a narrow line, where
        // wrapping would only emit a line without an entry.
        if (column > kCodesColumn && column + kEntryWidth > width) {
            emit_output_line();
            column = kCodesColumn;
        }
        // An entry takes 4 columns for the code, 1 for "=" and 8 for the label; the 14th separates
        // it from the next.
        line_integer(column, 4, rr_codes().code[factor][level - 1]);
        char label8[8];
        if (rr_code_label(factor, level, label8)) {
            line_text(column + 4, "=");
            line_text_n(column + 5, 8, label8);
        }
        column += kEntryWidth;
    }
    emit_output_line();
}

}  // namespace

void print_gage_header() {
    const SessionBlock& s = session_block();
    if ((s.output_device != kOutputDisk && s.output_device != kOutputPrinter) || s.report_style == kStyleBrief)
        return;
    const RRStudy& study = rr_study();
    const RRCellArray& c = rr_cells();
    print_data_file_line();
    skip_output_lines(1);
    line_text(1, "GAGE REPEATABILITY AND REPCODUCIBILITY ANALYSIS");
    emit_output_line();
    print_variables();
    print_selection_status();
    skip_output_lines(1);
    line_text(1, "Variable with measurements: ");
    line_text(29, variable_name(study.measure_variable).c_str());
    emit_output_line();
    line_text(23, "Mean: ");
    line_real(29, 7, float(c.grand_mean));
    emit_output_line();
    line_text(9, "Standard deviation: ");
    line_real(29, 7, float(c.sd));
    emit_output_line();
    line_text(12, "Number of cases: ");
    line_integer(29, 5, c.filled);
    emit_output_line();
    print_factor(kOperatorFactor, "Number of operators:", 8, study.operators, study.operator_variable);
    print_factor(kPartFactor, "Number of parts:", 12, study.parts, study.part_variable);
    // The study's trial variable counts only when one is chosen; the 0 makes print_factor leave
    // out variable and codes.
    print_factor(kTrialFactor, "Number of trials: ", 11, study.trials,
                 study.trial_chosen == 1 ? study.trial_variable : 0);
    skip_output_lines(1);
}

}  // namespace process

// The capability analysis's printed header.
#include "pro/capability/capability_header.h"

#include <cmath>
#include <cstring>

#include "modlib/core/data/file_layout.h"
#include "modlib/core/output/report_headers.h"
#include "modlib/core/output/report_page.h"
#include "modlib/core/session/session_block.h"
#include "modlib/stats/text_helpers.h"
#include "modlib/ui/dialogs/selection_screen.h"
#include "pro/capability/capability_sample.h"
#include "pro/capability/capability_texts.h"
#include "pro/line_text.h"
#include "pro/module_state.h"

namespace process {

using namespace modlib;

void print_capability_header() {
    SessionBlock& s = session_block();
    if ((s.output_device != kOutputDisk && s.output_device != kOutputPrinter) || s.report_style == kStyleBrief)
        return;
    show_capability_message(" Printing ... ");
    const CapabilitySample& sample = capability_sample();
    print_data_file_line();
    skip_output_lines(1);
    const int16_t style = s.report_style;
    s.report_style = kStyleMedium;
    line_text(1, "PROCESS CAPABILITY ANALYSIS: ");
    emit_output_line();
    static char names[kMaxVariables][8];
    std::memcpy(names, process_data_file_work().names, sizeof names);
    const int16_t variable = sample.variable;
    if (variable >= 1 && variable <= kMaxVariables) squeeze_name(names[variable - 1]);
    VariableListSource source;
    source.count = 1;
    source.numbers = &variable;
    source.slots = s.variable_count;
    source.names = names;
    source.missing_codes = process_data_file_work().missing;
    source.value_size = file_layout().value_size;
    print_variable_list(source);
    print_selection_status();
    s.report_style = style;
    line_text(1, "Number of cases: ");
    line_integer(18, 4, sample.n);
    emit_output_line();
    line_text(12, "Mean: ");
    line_real(18, 8, float(sample.mean));
    emit_output_line();
    line_text(5, "Sigma (N-1): ");
    line_real(18, 8, float(sample.sd));
    emit_output_line();
    line_text(7, "Sigma (N): ");
    line_real(18, 8, float(sample.sd * std::sqrt(double(sample.n - 1)) / std::sqrt(double(sample.n))));
    emit_output_line();
    skip_output_lines(1);
}

}  // namespace process

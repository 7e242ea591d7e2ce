// Values of the cases that read_case reads.
#include "pro/case_values.h"

#include <cmath>
#include <cstring>

#include "modlib/core/data/file_layout.h"
#include "modlib/core/output/number_format.h"
#include "modlib/core/output/output_line.h"
#include "modlib/stats/missing_value.h"
#include "pro/module_state.h"

namespace process {

using namespace modlib;

// Decodes single values out of a case buffer, reads cases without leaving their names behind, and
// turns case weights into repeat counts. The functions keep no state of their own and work on the
// module's file layout, number format, output line and weight state. A value is first compared
// byte for byte with its variable's missing code and only then decoded and range-tested, and the
// caller's variable is written only on success.
bool case_value(const uint8_t* case_buffer, int variable, double& value) {
    if (variable < 1 || variable > kMaxVariables) return false;
    const int vs = file_layout().value_size == 8 ? 8 : 4;
    const uint8_t* at = case_buffer + 8 + (variable - 1) * vs;
    const uint8_t* code = process_data_file_work().missing + (variable - 1) * vs;
    if (std::memcmp(at, code, size_t(vs)) == 0) return false;
    double x;
    if (vs == 8) {
        std::memcpy(&x, at, 8);
        if (double_not_missing(x) == 0 || !std::isfinite(x) || std::fabs(x) > kLargestCaseValue)
            return false;
    } else {
        float f;
        std::memcpy(&f, at, 4);
        // The limit in the file's precision, so that a stored 1e30 is not beyond it.
        if (single_not_missing(f) == 0 || !std::isfinite(f) || std::fabs(f) > float(kLargestCaseValue))
            return false;
        x = f;
    }
    value = x;
    return true;
}

CaseRead read_case_unnamed(int32_t case_number, uint8_t* case_buffer) {
    const FileLayout& l = file_layout();
    if (!l.has_case_names) return read_case(case_number, case_buffer);
    const int16_t kept = number_format().running_column;
    number_format().running_column = 1;
    const CaseRead r = read_case(case_number, case_buffer);
    const int n = l.case_name_size < 0 ? 0 : l.case_name_size > kOutputLineColumns ? kOutputLineColumns
                                                                                   : l.case_name_size;
    // The running column was set to 1 for the read, so blanking from the start of the line removes
    // the name; the caller's column is put back afterwards.
    std::memset(output_line().text, ' ', size_t(n));
    number_format().running_column = kept;
    return r;
}

int uses_of_case(int most) {
    const WeightState& w = weight_state();
    // Written as a negated test so that a NaN weight also counts once. A weight of 1.9 gives 1,
    // and 2.3 gives 3.
    if (!w.on || !(w.weight_double >= 2.0)) return 1;
    const double uses = std::ceil(w.weight_double);
    return uses > double(most) ? most : int(uses);
}

}  // namespace process

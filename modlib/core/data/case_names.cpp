// Case names read by the handle of the data unit.
#include "modlib/core/data/case_names.h"

#include <algorithm>
#include <cstring>

#include "modlib/core/data/data_file.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/dos/dos_layer.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/session/session_block.h"

namespace modlib {

// Fetches one case's name by direct access: blanks the result, tests the number and the layout,
// computes where the case starts, and reads through the unit's DOS handle. A case is stored as its
// name followed by its values, so with 3 variables of 4 bytes and names of 10, a record is 22
// bytes and case 3 starts 44 bytes after the unit's start position. That start position must have
// been set by opening the file.
void read_case_name(int32_t case_number, char name[kCaseNameLength]) {
    std::memset(name, ' ', kCaseNameLength);
    const auto& s = session_block();
    const auto& l = file_layout();
    if (case_number <= 0 || case_number > s.case_count) {
        rewind_data_file();
        return;
    }
    if (!l.has_case_names || l.case_name_size <= 0) return;
    const int unit = s.data_unit;
    if (unit_number_invalid(unit)) return;
    const auto& t = unit_table();
    const int32_t value_size = l.value_size == 8 ? 8 : 4;
    const int32_t record = int32_t(s.variable_count) * value_size + l.case_name_size;
    const int64_t position = int64_t(case_number - 1) * record + t.start_position[unit - 1];
    const int n = std::min<int>(l.case_name_size, kCaseNameLength);
    char buffer[kCaseNameLength];
    // Read by the handle, so that the data unit's position stays where the passes need it.
    const uint16_t got = dos_read_at_pointer(t.handle[unit - 1], position, buffer, uint16_t(n));
    if (got != n || dos_error_word() != 0) {
        dos_error_word() = 0;
        report_read_error();
        rewind_data_file();
        return;
    }
    // NUL padding becomes blanks; positions beyond a shorter stored name keep the blanks set at
    // the start.
    for (int i = 0; i < n; ++i) name[i] = buffer[i] == '\0' ? ' ' : buffer[i];
}

}  // namespace modlib

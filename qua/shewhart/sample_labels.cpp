// Case names, code positions and sample labels.
#include "qua/shewhart/sample_labels.h"

#include <algorithm>
#include <cstring>

#include "modlib/core/data/data_file.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/data/value_labels.h"
#include "modlib/core/dos/dos_layer.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/session/session_block.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/sample_statistics.h"
#include "qua/shewhart/screen_numbers.h"

namespace qua {
namespace {

bool all_blank(const char* text, int n) {
    for (int i = 0; i < n; ++i)
        if (text[i] != ' ' && text[i] != '\0') return false;
    return true;
}

}  // namespace

void read_case_name(int32_t case_number, char name[kCaseNameLength]) {
    std::memset(name, ' ', kCaseNameLength);
    const auto& s = modlib::session_block();
    const auto& l = modlib::file_layout();
    if (case_number <= 0 || case_number > s.case_count) {
        modlib::rewind_data_file();
        return;
    }
    if (!l.has_case_names || l.case_name_size <= 0) return;
    const int unit = s.data_unit;
    if (modlib::unit_number_invalid(unit)) return;
    const auto& t = modlib::unit_table();
    const int32_t value_size = l.value_size == 8 ? 8 : 4;
    const int32_t record = int32_t(s.variable_count) * value_size + l.case_name_size;
    const int64_t position = int64_t(case_number - 1) * record + t.start_position[unit - 1];
    const int n = std::min<int>(l.case_name_size, kCaseNameLength);
    char buffer[kCaseNameLength];
    // Read by the handle, so that the data unit's position stays where the passes need it.
    const uint16_t got =
        modlib::dos_read_at_pointer(t.handle[unit - 1], position, buffer, uint16_t(n));
    if (got != n || modlib::dos_error_word() != 0) {
        modlib::dos_error_word() = 0;
        modlib::report_read_error();
        modlib::rewind_data_file();
        return;
    }
    for (int i = 0; i < n; ++i) name[i] = buffer[i] == '\0' ? ' ' : buffer[i];
}

void find_code_index(float value, const int16_t* codes, int16_t count, int16_t& index) {
    index = 0;
    for (int i = 0; i < count; ++i)
        if (float(codes[i]) == value) {
            index = int16_t(i + 1);
            return;
        }
}

void make_sample_label(int16_t code, char* label, int length) {
    length = std::clamp(length, 1, kCaseNameLength);
    char text[kCaseNameLength];
    std::memset(text, ' ', sizeof text);
    integer_text(code, 6, text);
    const ChartOptions& o = chart_options();
    const bool cases_named = modlib::file_layout().has_case_names != 0;
    bool look_up_value_label = true;
    if (o.average_n == 1.0f || o.sample_input == kSummaryInput) {
        if (cases_named) {
            char name[kCaseNameLength];
            read_case_name(code, name);
            if (!all_blank(name, kCaseNameLength)) std::memcpy(text, name, sizeof text);
            look_up_value_label = false;
        } else if (o.sample_input == kSummaryInput) {
            look_up_value_label = false;
        }
    }
    if (look_up_value_label && o.measurement_selected > 0) {
        float value = float(code);
        char found[modlib::kLabelLength];
        std::memset(found, ' ', sizeof found);
        if (modlib::lookup_value_label(value, found, sample_statistics().code_variable, 0) == 0 &&
            !all_blank(found, modlib::kLabelLength)) {
            std::memset(text, ' ', sizeof text);
            std::memcpy(text, found, sizeof found);
        }
    }
    std::memcpy(label, text, size_t(length));
}

}  // namespace qua

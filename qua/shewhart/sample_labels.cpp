// Code positions and sample labels.
#include "qua/shewhart/sample_labels.h"

#include <algorithm>
#include <cstring>

#include "modlib/core/data/case_names.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/data/value_labels.h"
#include "modlib/ui/screen/screen_numbers.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/sample_statistics.h"

namespace qua {
namespace {

bool all_blank(const char* text, int n) {
    for (int i = 0; i < n; ++i)
        if (text[i] != ' ' && text[i] != '\0') return false;
    return true;
}

}  // namespace

void find_code_index(float value, const int16_t* codes, int16_t count, int16_t& index) {
    index = 0;
    for (int i = 0; i < count; ++i)
        if (float(codes[i]) == value) {
            index = int16_t(i + 1);
            return;
        }
}

void make_sample_label(int16_t code, char* label, int length) {
    length = std::clamp(length, 1, modlib::kCaseNameLength);
    char text[modlib::kCaseNameLength];
    std::memset(text, ' ', sizeof text);
    modlib::integer_text(code, 6, text);
    const ChartOptions& o = chart_options();
    const bool cases_named = modlib::file_layout().has_case_names != 0;
    bool look_up_value_label = true;
    if (o.average_n == 1.0f || o.sample_input == kSummaryInput) {
        if (cases_named) {
            char name[modlib::kCaseNameLength];
            modlib::read_case_name(code, name);
            if (!all_blank(name, modlib::kCaseNameLength)) std::memcpy(text, name, sizeof text);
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

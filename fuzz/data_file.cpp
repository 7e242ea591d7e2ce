// Data files (".QRX"): the input as the session's data file, opened as the start panel opens
// it (F1), then read as the analyses read it: every case with its name, and every variable's
// long name and value labels. A refused file leaves no unit open and the session's counts
// as they were; an accepted one has 1 to 1000 variables of 4 or 8 bytes, and every case it
// counts is there to be read.
#include <cstring>

#include "fuzz/support/fuzz_target.h"
#include "fuzz/support/session_files.h"
#include "modlib/core/data/case_names.h"
#include "modlib/core/data/data_file.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/data/value_labels.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/session/start_panel.h"

namespace {

constexpr const char* kFile = "FUZZ.QRX";
constexpr int16_t kDataUnit = 3;

void read_variables(int16_t handle, int variables) {
    for (int v = 1; v <= variables; ++v) {
        char text[40];
        int length = 0;
        modlib::long_name_of(handle, v, length, text);
        FUZZ_REQUIRE(length >= 1 && length <= 40, "a long name is 1 to 40 characters");
        float value = 1.0f;
        char label[modlib::kLabelLength];
        const int found = modlib::lookup_value_label(value, label, v, 0);
        FUZZ_REQUIRE(found >= 0 && found <= 2, "a value label lookup ends with a result");
        if (found == 0) FUZZ_REQUIRE(modlib::lookup_value_label(value, label, v, 1) != 2,
                                     "the label found by value is read again by label");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::begin_input();
    fuzz::fresh_session();
    fuzz::write_input(kFile, data, size);
    auto& s = modlib::session_block();
    s.data_unit = kDataUnit;  // as every module starts
    const std::string name = fuzz::name_field(kFile);
    std::memcpy(s.data_file_name, name.data(), sizeof s.data_file_name);
    const int32_t cases_before = s.case_count;
    const int16_t variables_before = s.variable_count;

    static modlib::DataFileWork work;
    work = modlib::DataFileWork{};
    if (modlib::open_session_data_file(work) != 0) {
        FUZZ_REQUIRE(modlib::unit_table().handle[kDataUnit - 1] < 0, "a refused data file leaves its unit closed");
        FUZZ_REQUIRE(s.case_count == cases_before && s.variable_count == variables_before,
                     "a refused data file leaves the session's counts");
        return 0;
    }
    const int16_t handle = modlib::unit_table().handle[kDataUnit - 1];
    FUZZ_REQUIRE(handle >= 0, "an accepted data file stays open on its unit");
    FUZZ_REQUIRE(s.variable_count >= 1 && s.variable_count <= modlib::kMaxVariables,
                 "an accepted data file has 1 to 1000 variables");
    FUZZ_REQUIRE(s.case_count >= 0, "an accepted data file has no negative case count");
    const int16_t value_size = modlib::file_layout().value_size;
    FUZZ_REQUIRE(value_size == 4 || value_size == 8, "values are of 4 or 8 bytes");

    read_variables(handle, s.variable_count);
    static uint8_t buffer[modlib::kCaseBufferBytes];
    for (int32_t c = 1; c <= s.case_count; ++c) {
        FUZZ_REQUIRE(modlib::read_case(c, buffer) == modlib::kCaseUse, "every case the file counts can be read");
        char case_name[modlib::kCaseNameLength];
        modlib::read_case_name(c, case_name);
    }
    modlib::rewind_data_file();
    FUZZ_REQUIRE(s.case_count == 0 || modlib::read_case(1, buffer) == modlib::kCaseUse,
                 "the first case reads again after a rewind");
    return 0;
}

// Auxiliary files: the input as a selection-condition file and as a transformation file,
// loaded by a session with a data file of 12 variables open, in single and in double
// precision. A refused file leaves the condition and the session's names as they were; an
// accepted condition is a program the evaluator can run on a case of that file (it is run on
// one), and its text, compiled again as the condition screen compiles it, either gives such
// a program or an error at a position inside the text with the program emptied.
#include <cstring>

#include "fuzz/support/fuzz_target.h"
#include "fuzz/support/session_files.h"
#include "modlib/core/data/aux_files.h"
#include "modlib/core/data/data_file.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/data/selection_condition.h"
#include "modlib/core/dos/file_names.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/session/session_block.h"

namespace {

constexpr const char* kFile = "FUZZ.S";
constexpr int16_t kVariables = 12;
constexpr int kAuxUnit = 5;

bool same_condition(const modlib::SelectionCondition& a, const modlib::SelectionCondition& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void check_runnable(int value_size, const char* what) {
    FUZZ_REQUIRE(modlib::check_selection_program(modlib::selection_condition(), kVariables, value_size) == 0, what);
    static uint8_t values[modlib::kCaseBufferBytes];
    for (int v = 0; v <= kVariables; ++v) {
        const double x = v % 3 == 0 ? 0.0 : v;
        const float f = float(x);
        if (value_size == 8) std::memcpy(values + 8 * v, &x, 8);
        else std::memcpy(values + 4 * v, &f, 4);
    }
    const int drop = modlib::evaluate_selection(values);
    FUZZ_REQUIRE(drop == 0 || drop == 1, "the evaluator keeps or drops a case");
}

void compile_again(int value_size) {
    int position = 0;
    const int error = modlib::compile_selection_text(kVariables, nullptr, position);
    const auto& sc = modlib::selection_condition();
    if (error == 0) {
        check_runnable(value_size, "a condition text that compiles gives a program the evaluator can run");
        return;
    }
    FUZZ_REQUIRE(error >= 1 && error <= 11, "a compile error is one of the eleven");
    FUZZ_REQUIRE(position >= 1 && position <= modlib::kSelectionTextLength + 1,
                 "a compile error stands inside the text");
    FUZZ_REQUIRE(sc.next_code_index == 1, "a text that does not compile leaves no program");
}

void load_as_selection(int value_size) {
    fuzz::fresh_session();
    auto& s = modlib::session_block();
    s.variable_count = kVariables;
    modlib::file_layout().value_size = int16_t(value_size);
    const modlib::SelectionCondition before = modlib::selection_condition();
    const std::string name = fuzz::name_field(kFile);
    char header[80];
    const modlib::AuxLoad loaded = modlib::load_aux_file(kAuxUnit, modlib::kAuxSelection, name.c_str(), header);
    FUZZ_REQUIRE(modlib::unit_table().handle[kAuxUnit - 1] < 0, "a selection file's unit is closed after the load");
    FUZZ_REQUIRE(modlib::file_layout().value_size == value_size, "the data file's precision stays in force");
    if (loaded != modlib::kAuxLoaded) {
        FUZZ_REQUIRE(same_condition(modlib::selection_condition(), before), "a refused selection file changes no condition");
        return;
    }
    FUZZ_REQUIRE(std::memcmp(s.second_file_name, name.data(), modlib::kFileNameLength) == 0,
                 "a loaded selection file's name is the session's");
    FUZZ_REQUIRE(modlib::selection_condition().modified == 0, "a loaded condition equals its file");
    check_runnable(value_size, "a loaded condition is a program the evaluator can run");
    int position = 0;
    modlib::compile_selection_silently(kVariables, nullptr, position);
    check_runnable(value_size, "a condition compiled silently stays runnable");
    compile_again(value_size);
}

void load_as_transformations() {
    fuzz::fresh_session();
    const std::string name = fuzz::name_field(kFile);
    char header[80];
    modlib::load_aux_file(kAuxUnit, modlib::kAuxTransformation, name.c_str(), header);
    FUZZ_REQUIRE(modlib::unit_table().handle[kAuxUnit - 1] < 0, "a transformation file's unit is closed after the load");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::begin_input();
    fuzz::write_input(kFile, data, size);
    load_as_selection(4);
    load_as_selection(8);
    load_as_transformations();
    return 0;
}

// The error programs run headless on a context as the driver (qrg_erro) or a module's graph
// run (qrg_err1) leaves it: the box with the code and its text, and the state after a key.
#include <gtest/gtest.h>

#include <string>

#include "tests/host/temp_folder.h"
#include "tests/modlib/support/graph_set.h"
#include "tests/support/headless_run.h"

namespace {

using testing_support::GraphProgramRun;
using testing_support::GraphSet;
using testing_support::run_graph_program;
using testing_support::expect_screen;
using testing_support::ScreenRows;

// Index into a dumped screen's rows, counted from 0. The tests read the line with the error number
// at index 8, two rows higher.
constexpr int kFirstMessageRow = 10;

// The state the caller sets before it starts the error program.
uint8_t state_before(int code) { return code >= 600 && code <= 699 ? 23 : 9; }

// Strips the box frame and the padding from both ends of a row but keeps inner spaces: "║
// Invalid file.   ║" becomes "Invalid file.". The two spaces inside "Error No  604." survive, so
// expected texts must contain them.
std::string trimmed(const std::string& row) {
    // The find functions take the set byte by byte, so "║" counts as its separate UTF-8 bytes.
    // That is harmless for the ASCII texts compared here, but a text that begins or ends with
    // another character sharing one of those bytes would be cut inside it.
    size_t a = row.find_first_not_of(" ║"), b = row.find_last_not_of(" ║");
    // A row with nothing but frame and spaces gives npos, and substr from npos would throw, so it
    // is answered with an empty string.
    return a == std::string::npos ? std::string() : row.substr(a, b - a + 1);
}

// gtest builds a new fixture for each test, but the loops inside a test run many programs on the
// same context. That works because show() sets both the code and the state again before each run.
class ErrorProgram : public testing::Test {
protected:
    // A fatal failure in SetUp keeps gtest from running the test body, so the tests may use graph
    // without checking it for null.
    void SetUp() override {
        ASSERT_TRUE(folder.ok());
        graph = testing_support::make_graph_set(64);
        ASSERT_NE(graph, nullptr);
    }
    // Runs one error program on the shared context and returns its exit code and screens. The new
    // state is not in the result: the program writes it into the context, so read
    // graph->context.state afterwards and before the next show(). The default "x" is the key that
    // closes the box.
    GraphProgramRun show(const char* program, int code, const std::string& keys = "x") {
        graph->context.error_code = int16_t(code);
        graph->context.state = state_before(code);
        return run_graph_program(program, graph->context, keys, folder.path());
    }
    testing_support::TempFolder folder;
    GraphSet* graph = nullptr;
};

// Compares the whole screen, including the second line and the centring; the table test below
// checks only the first line of this message.
TEST_F(ErrorProgram, TwoMessageLinesAreCentredWithoutAFullStop) {
    GraphProgramRun run = show("qrg_erro", 224);
    ASSERT_EQ(run.exit_code, 0);
    ASSERT_EQ(run.screens.size(), 1u);
    expect_screen(run.screens[0], "erro_224.txt");
}

TEST_F(ErrorProgram, OneMessageLineEndsWithAFullStop) {
    GraphProgramRun run = show("qrg_erro", 225);
    ASSERT_EQ(run.exit_code, 0);
    ASSERT_EQ(run.screens.size(), 1u);
    expect_screen(run.screens[0], "erro_225.txt");
}

// Every code of the table: its text in each program and the state the loop goes on with.
TEST_F(ErrorProgram, EveryCodeShowsItsTextAndSetsTheNextState) {
    struct Case {
        int code;
        const char* driver_text;  // first line, as shown (a one-line text with its ".")
        // Used for qrg_err1 only; qrg_erro is held to driver_text throughout.
        const char* modules_text;  // null: the same
        uint8_t driver_state;      // 0: the state the driver set
    };
    // kGoOn is only a marker in the table, not a state that is expected in the context: it stands
    // for state_before(code), which is 9 or 23. kEnd is the real value that is compared.
    constexpr uint8_t kGoOn = 0, kEnd = 4;
    // Equal texts do not mean equal outcomes: 212 and 213 read the same, yet after qrg_erro the
    // first goes on and the second ends. Texts without a final full stop, such as 224 or 606, are
    // the first line of a longer message.
    const Case cases[] = {
        {1, "Division by 0.", nullptr, kEnd},
        {2, "Insufficient DOS workspace.", nullptr, kEnd},
        {201, "Improper x axis definition values.", nullptr, kGoOn},
        {202, "Improper left y axis definition values.", nullptr, kGoOn},
        {203, "Improper right y axis definition values.", nullptr, kGoOn},
        {207, "Improper variable x axis definition values.", nullptr, kGoOn},
        {208, "Improper variable y axis definition values.", nullptr, kGoOn},
        {209, "Improper box width; should not be negative.", nullptr, kGoOn},
        {211, "Improper frame number in variable.", nullptr, kGoOn},
        {212, "Internal error (generic).", "Generic error.", kGoOn},
        {213, "Internal error (generic).", "Generic error.", kEnd},
        {217, "Improper variable numbers.", nullptr, kGoOn},
        {224, "Frame impossible to draw: check border thickness,", nullptr, kGoOn},
        {225, "Not positive values for logarithms.", nullptr, kGoOn},
        {226, "Improper variable range.", nullptr, kGoOn},
        {227, "Problem with specified file.", nullptr, kGoOn},
        {228, "Empty variables to export.", nullptr, kGoOn},
        {229, "No room, data not imported.", nullptr, kGoOn},
        {230, "No room, data partially imported.", nullptr, kGoOn},
        {231, "Too many elements for spline.", nullptr, kGoOn},
        {232, "Too many elements for tms/axis desc, check step.", nullptr, kGoOn},
        {500, "Menu system error (insuff. DOS workspace).", nullptr, kEnd},
        {503, "Insufficient DOS workspace.", nullptr, kEnd},
        {505, "Menu system error (insuff. DOS workspace).", nullptr, kEnd},
        {600, "Cannot create file.", nullptr, kGoOn},
        {601, "Cannot write file.", nullptr, kGoOn},
        {602, "Cannot find file.", nullptr, kGoOn},
        {603, "Cannot read file.", nullptr, kGoOn},
        {604, "Invalid file.", nullptr, kGoOn},
        {605, "Insufficient DOS workspace.", nullptr, kEnd},
        {606, "Call QRX:LOOMSCRIBE from main menu", "Call QRX:GRAPH from main menu to load this graph.", kGoOn},
        {607, "This is not a QRX:LOOMSCRIBE file", "This is not a QRX:GRAPH file, try with QRX:GRAPHICS.",
         kGoOn},
        {650, "Disk Full - Aborting.", nullptr, kEnd},
        {998, "Output options unusable for a hard copy", nullptr, kGoOn},
        {999, "Internal error (generic).", "Generic error.", kEnd},
        {1000, "Division by 0.", nullptr, kEnd},
        {1001, "Math error.", nullptr, kEnd},
        {1006, "Math error.", nullptr, kEnd},
        {1007, "Internal error (generic).", "Generic error.", kEnd},
        {-5000, "Device not capable.", nullptr, kEnd},
        {-5001, "Internal error (G-system).", "System error.", kEnd},
        {-3097, "Internal error.", nullptr, kEnd},
        {-3094, "No response from communications port.", nullptr, kEnd},
        {-3090, "Unable to locate driver.", nullptr, kEnd},
        {-3089, "Unable to determine driver.", nullptr, kEnd},
        {-3087, "Invalid driver.", nullptr, kEnd},
        {-3086, "Requested driver already opened.", nullptr, kEnd},
        {-3083, "Stack overflow.", nullptr, kEnd},
        {-3050, "Internal error (generic).", "Generic error.", kEnd},
        {-3008, "Insufficient DOS workspace.", nullptr, kEnd},
        {-3007, "Printer not selected.", nullptr, kEnd},
        {-3006, "Printer not ready.", nullptr, kEnd},
        {-3005, "Bitmap too large.", nullptr, kEnd},
        {-3004, "Incompatibility Error.", nullptr, kEnd},
        {-3003, "Unable to find GSS*CGI.", nullptr, kEnd},
        {-3002, "Handle already in use.", nullptr, kEnd},
        {-3001, "Invalid Range Error.", nullptr, kEnd},
        {-3000, "Driver incapable of the operation.", nullptr, kEnd},
        {-2977, "GSS*CGI already loaded.", nullptr, kEnd},
        {-2976, "Internal error (G-system).", "System error.", kEnd},
        {-190, "Driver not installed for this device.", nullptr, kEnd},
        {-2, "Insufficient DOS workspace.", nullptr, kEnd},
        {-1, "Internal error (G-system).", "System error.", kEnd},
        {0, "Internal error (generic).", "Generic error.", kEnd},
    };
    for (const Case& c : cases) {
        for (const char* program : {"qrg_erro", "qrg_err1"}) {
            // Compared as a std::string, since == on two const char pointers would compare
            // addresses.
            const bool driver = std::string(program) == "qrg_erro";
            GraphProgramRun run = show(program, c.code);
            ASSERT_EQ(run.exit_code, 0) << program << " " << c.code;
            // Must be fatal, because the lines below index screens[0].
            ASSERT_EQ(run.screens.size(), 1u) << program << " " << c.code;
            // The condition groups as (driver or no modules_text). For 212, qrg_erro must show
            // "Internal error (generic)." and qrg_err1 "Generic error."; for 201 both take
            // driver_text.
            const char* text = driver || !c.modules_text ? c.driver_text : c.modules_text;
            EXPECT_EQ(trimmed(run.screens[0][kFirstMessageRow]), text) << program << " " << c.code;
            // The sign is part of the number, so -5000 has to appear as "Error No  -5000.".
            EXPECT_EQ(trimmed(run.screens[0][8]), "Error No  " + std::to_string(c.code) + ".");
            const uint8_t go_on = state_before(c.code);
            // Only qrg_erro follows the driver_state column; qrg_err1 keeps the caller's state for
            // every code in the table except 650. So 602 leaves 23 after both programs, 605 leaves
            // 4 after qrg_erro but 23 after qrg_err1, and 650 leaves 4 after both.
            const uint8_t expected = driver ? (c.driver_state == kGoOn ? go_on : kEnd)
                                            : (c.code == 650 ? kEnd : go_on);
            EXPECT_EQ(graph->context.state, expected) << program << " " << c.code;
        }
    }
}

// The codes cover an ending one (2) and two that go on, from state 23 (604) and from state 9
// (201). With an ordinary key qrg_err1 would leave all three states as they were, so the 4 seen
// here comes from Ctrl-C.
TEST_F(ErrorProgram, CtrlCEndsTheCallersLoopWhateverTheCode) {
    for (const char* program : {"qrg_erro", "qrg_err1"}) {
        for (int code : {2, 604, 201}) {
            GraphProgramRun run = show(program, code, "<C-c>");
            ASSERT_EQ(run.exit_code, 0);
            EXPECT_EQ(graph->context.state, 4) << program << " " << code;
        }
    }
}

// Starts the program directly, because show() passes a real context. Each list includes the
// program name as its first element, so the cases are no argument, two arguments, and a single
// argument with the null address 0:0.
TEST_F(ErrorProgram, AnotherNumberOfArgumentsEndsAtOnce) {
    testing_support::use_headless_screen(folder.path(), "");
    for (const std::vector<std::string>& argv :
         std::vector<std::vector<std::string>>{{"qrg_erro"}, {"qrg_erro", "1000:0", "x"}, {"qrg_erro", "0:0"}}) {
        host::ProgramResult r = host::run_program(testing_support::built_program("qrg_erro"), argv);
        // The size tells the cases apart in a failure message: 1 and 3 are the wrong counts, 2 is
        // the null address.
        EXPECT_TRUE(r.exited_with(0)) << argv.size();
    }
    // Checked once after all three runs: none of them may have written a screen to the dump.
    EXPECT_TRUE(testing_support::read_file(folder.path() + "/dump.txt").empty());
}

}  // namespace

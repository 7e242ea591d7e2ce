// The help program run headless on a context as the driver leaves it: the page of the
// state, until any key, and state 1 afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "graph/help/help_file.h"
#include "tests/host/temp_folder.h"
#include "tests/modlib/support/graph_set.h"
#include "tests/support/headless_run.h"

namespace {

using testing_support::GraphProgramRun;
using testing_support::expect_screen;
using testing_support::ScreenRows;

class HelpProgram : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.ok());
        graph = testing_support::make_graph_set(64);
        ASSERT_NE(graph, nullptr);
    }
    // Does the steps of a run itself so that the program can be given as a path, which the test
    // with a copied program needs. The screen and its keys must be set up before the program
    // starts. The program receives the context as the text of a far address and writes the new
    // state straight into it.
    GraphProgramRun show(uint8_t state, const std::string& keys, const std::string& program = "qrg_grhe") {
        graph->context.state = state;
        testing_support::use_headless_screen(folder.path(), keys);
        const std::string address = host::format_far_address(host::far_address_of(&graph->context));
        return testing_support::graph_program_result(folder.path(), host::run_program(program, {program, address}));
    }
    testing_support::TempFolder folder;
    testing_support::GraphSet* graph = nullptr;
};

// The state is set to the page's number again before each run, so a 1 afterwards was written by
// that run and is not left over from the one before.
TEST_F(HelpProgram, EachHelpStateShowsItsPageAndGoesBackToTheViewer) {
    for (uint8_t state : {13, 14, 15, 16}) {
        for (const char* key : {"x", "<Esc>"}) {
            GraphProgramRun run = show(state, key, testing_support::built_program("qrg_grhe"));
            ASSERT_EQ(run.exit_code, 0) << int(state);
            ASSERT_EQ(run.screens.size(), 1u) << int(state);
            expect_screen(run.screens[0], "help_" + std::to_string(state) + ".txt");
            EXPECT_EQ(graph->context.state, 1) << int(state);
        }
    }
}

// State 3 has no page of its own here and must give the same screen as state 13.
TEST_F(HelpProgram, AnotherStateShowsTheOverview) {
    GraphProgramRun run = show(3, "x", testing_support::built_program("qrg_grhe"));
    ASSERT_EQ(run.exit_code, 0);
    ASSERT_EQ(run.screens.size(), 1u);
    expect_screen(run.screens[0], "help_13.txt");
    EXPECT_EQ(graph->context.state, 1);
}

// A copy of the program in a folder without the help file says so and still goes back.
TEST_F(HelpProgram, AMissingHelpFileIsSaidInABox) {
    const std::string copy = folder.path() + "/qrg_grhe";
    std::filesystem::copy_file(testing_support::built_program("qrg_grhe"), copy);
    // Without this variable the copy cannot be led by it to another folder, so the temporary
    // folder, which holds no help file, is what counts.
    host::env_remove("QRX_PROGRAM_DIR");
    GraphProgramRun run = show(15, "x", copy);
    ASSERT_EQ(run.exit_code, 0);
    ASSERT_EQ(run.screens.size(), 1u);
    // Searches within the row, since the box frame and padding surround the message.
    EXPECT_NE(run.screens[0][6].find("The help file QRG.HLP was not found"), std::string::npos);
    EXPECT_EQ(graph->context.state, 1);
}

TEST(HelpFile, APageIsTheLinesUpToTheNextHeadingInCodePage437) {
    // Covers a comment line before the first heading, a page with two lines, a page ended by the
    // next heading, and a last page with CR LF ends that stops at the end of the text.
    const std::string text = "; comment\n[13]\nfirst\n\xCE\xB1 \xE2\x86\x91\n[14]\nother\n[15]\r\nlast\r\n";
    // The UTF-8 input is turned into single bytes: Greek alpha (CE B1) becomes E0 and the up arrow
    // (E2 86 91) becomes 18.
    EXPECT_EQ(graph_help::help_page_of(text, 13), (graph_help::HelpPage{"first", "\xE0 \x18"}));
    EXPECT_EQ(graph_help::help_page_of(text, 14), (graph_help::HelpPage{"other"}));
    EXPECT_EQ(graph_help::help_page_of(text, 15), (graph_help::HelpPage{"last"}));
    // A page number without a heading gives an empty page, not an error.
    EXPECT_TRUE(graph_help::help_page_of(text, 16).empty());
    // The euro sign does not exist in code page 437, so its three bytes become one question mark.
    EXPECT_EQ(graph_help::help_page_of("[13]\n\xE2\x82\xAC\n", 13), (graph_help::HelpPage{"?"}));
}

}  // namespace

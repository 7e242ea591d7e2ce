// The graph driver run headless from the shell as a user or a module starts it: its command
// line, the state loop over the graph programs (the real utility, help and error programs,
// stand-ins for the viewer and the layout editor), its reports and its exit code; its
// colours from "conf_qrx" in-process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "graph/view/driver.h"
#include "graph/view/driver_run.h"
#include "modlib/core/graph/graph_context.h"
#include "modlib/core/graph/graph_file.h"
#include "tests/host/screen_dump.h"
#include "tests/host/temp_folder.h"
#include "tests/modlib/support/graph_set.h"
#include "tests/modlib/support/write_faults.h"
#include "tests/support/headless_run.h"

namespace {

using namespace modlib;
using testing_support::ChildResult;
using testing_support::lines_of;
using testing_support::read_file;
using testing_support::write_file;

class Driver : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.ok());
        write_file(file("CGI.CFG"), "; the drivers\nDISPLAY\nMETAFILE\n");
    }
    std::string file(const std::string& name) const { return folder.path() + "/" + name; }

    // A chart of two line plots on manual scales, saved as a graph file.
    void save_chart(const std::string& name, uint8_t orientation = 1, int points = 5, int plots = 2) {
        testing_support::GraphSet* g = testing_support::make_graph_set(16);
        g->context.plot_count = uint8_t(plots);
        g->options = OutputOptions{orientation, 0xFF, 0.0f, 5.0f, 100.0f, 100.0f};
        for (int s = 0; s < 3; ++s) g->axes.scaling[s] = AxisScaling{0, kManual, 0.0f, 100.0f, 10.0f};
        for (int i = 0; i < plots; ++i) {
            PlotRecord& p = g->plot(i);
            p.graph_type = kLine;
            p.supplied_points = p.stored_points = p.defined_points = int16_t(points);
            p.first_block = testing_support::make_chain({points});
        }
        g->set_name(name);
        ASSERT_EQ(write_graph_file(g->context), 0);
    }

    ChildResult view(const std::vector<std::string>& args, const std::string& keys,
                     const std::string& script, const std::string& program = "view",
                     std::vector<std::string> env = {}) {
        write_file(file("script.txt"), script);
        write_file(file("log.txt"), "");
        std::vector<std::string> argv = {testing_support::built_program(program)};
        argv.insert(argv.end(), args.begin(), args.end());
        const std::string doubles = std::string(std::getenv("QRX_TEST_BIN_DIR")) + "/../view_doubles";
        env.insert(env.end(), {std::string("QRX_CLOCK=") + testing_support::kGraphClock, "QRX_PROGRAM_DIR=" + doubles,
                               "QRX_DOUBLE_LOG=" + file("log.txt"), "QRX_DOUBLE_SCRIPT=" + file("script.txt"),
                               "CGIPATH="});
        return testing_support::run_headless_in(testing_support::TempDir{}, folder.path(), "\"$@\"", keys, env, argv);
    }
    std::vector<std::string> log() const { return lines_of(read_file(file("log.txt"))); }
    std::string dump() const { return read_file(file("dump.txt")); }

    testing_support::TempFolder folder;
};

TEST_F(Driver, AGraphFileOfTheModulesRouteIsShownAndTheDriverEnds) {
    save_chart("LASTPLOT.QRG");
    ChildResult r = view({"LASTPLOT.QRG", "/7"}, "", "4 0\n", "glance");
    EXPECT_EQ(r.exit_code, 211) << r.err << dump();
    const std::vector<std::string> expected = {
        "qrg_see state=1 err=0 auto=0 name=LASTPLOT.QRG points=5 landscape metafile.cgm"};
    EXPECT_EQ(log(), expected) << dump();
}

TEST_F(Driver, AHardCopySwitchRightOfTheFileAsksForItAfterTheLoad) {
    save_chart("PLOT.qrg", 0);
    ChildResult r = view({"PLOT.qrg", "/8"}, "", "4 0\n");
    EXPECT_EQ(r.exit_code, 211);
    EXPECT_EQ(log(), std::vector<std::string>{"qrg_see state=28 err=0 auto=1 name=PLOT.qrg points=5 portrait metafile.cgm"});
    r = view({"PLOT.qrg", "/9"}, "", "4 0\n");
    EXPECT_EQ(log(), std::vector<std::string>{"qrg_see state=28 err=0 auto=3 name=PLOT.qrg points=5 portrait metafile.cgm"});
    // Left of the file the switch is not reached.
    r = view({"/8", "PLOT.qrg"}, "", "4 0\n");
    EXPECT_EQ(log(), std::vector<std::string>{"qrg_see state=1 err=0 auto=0 name=PLOT.qrg points=5 portrait metafile.cgm"});
}

// ORIENTATION in the user's environment turns the page whatever the graph file says.
TEST_F(Driver, TheUsersOrientationWinsOverTheGraphFiles) {
    save_chart("PLOT.qrg", 1);
    ChildResult r = view({"PLOT.qrg"}, "", "4 0\n", "view", {"ORIENTATION=portrait"});
    EXPECT_EQ(r.exit_code, 211) << r.err;
    EXPECT_EQ(log(), std::vector<std::string>{"qrg_see state=1 err=0 auto=0 name=PLOT.qrg points=5 portrait metafile.cgm"});
    save_chart("PLOT.qrg", 0);
    r = view({"PLOT.qrg"}, "", "4 0\n", "view", {"ORIENTATION=landscape"});
    EXPECT_EQ(log(), std::vector<std::string>{"qrg_see state=1 err=0 auto=0 name=PLOT.qrg points=5 landscape metafile.cgm"});
}

// Without a file the utility asks for one; Esc makes a new graph for the layout editor.
TEST_F(Driver, TheNoFileTokenStartsAtTheChoiceOfAGraphFile) {
    save_chart("some.qrg");
    ChildResult r = view({kNoGraphFileToken}, "<Esc>", "4 0\n");
    EXPECT_EQ(r.exit_code, 211) << r.err;
    EXPECT_NE(dump().find("Select a QRX graph file  (<esc>-none)"), std::string::npos);
    EXPECT_EQ(log(), std::vector<std::string>{"qrg_lay state=10 err=0 auto=0 name=new points=15"});
}

TEST_F(Driver, ADebugDigitStartsItsProgramUnderTheDebugger) {
    save_chart("PLOT.qrg");
    ChildResult r = view({"PLOT.qrg", "/2"}, "", "9 0\n-\n1 0\n9 0\n-\n4 0\n");
    EXPECT_EQ(r.exit_code, 211);
    const std::vector<std::string> l = log();
    ASSERT_EQ(l.size(), 6u) << dump();
    EXPECT_EQ(l[0], "qrg_see state=1 err=0 auto=0 name=PLOT.qrg points=5 landscape metafile.cgm");
    for (int k : {1, 4}) EXPECT_EQ(l[size_t(k)].rfind("td qrg_lay||", 0), 0u) << l[size_t(k)];
    EXPECT_EQ(l[2], "qrg_lay state=9 err=0 auto=0 name=PLOT.qrg points=5");
    EXPECT_EQ(l[3].rfind("qrg_see state=1 ", 0), 0u);
}

// Three loads in one run and more of a graph that takes more than a third of the point
// buffer (three plots of 1,000 points: 24,024 bytes): each load starts the buffer afresh.
TEST_F(Driver, TheSameRunLoadsAGraphAgainAndAgain) {
    save_chart("PLOT.qrg", 1, 1000, 3);
    ChildResult r = view({"PLOT.qrg"}, "", "7 0\n7 0\n7 0\n7 0\n4 0\n");
    EXPECT_EQ(r.exit_code, 211);
    const std::vector<std::string> l = log();
    ASSERT_EQ(l.size(), 5u) << dump();
    for (const std::string& line : l) EXPECT_EQ(line.rfind("qrg_see state=1 err=0 ", 0), 0u) << line;
    EXPECT_EQ(dump().find("Error nr"), std::string::npos);
    EXPECT_EQ(dump().find("Error No"), std::string::npos);
}

// A damaged file: the error program says so and the loop goes on at the choice of a file.
TEST_F(Driver, ADamagedGraphFileIsReportedAndAnotherCanBeChosen) {
    write_file(file("bad.qrg"), std::string("\x05\x05\x03\x03G", 5));
    ChildResult r = view({"bad.qrg"}, "x<Esc>", "4 0\n");
    EXPECT_EQ(r.exit_code, 211) << r.err;
    EXPECT_NE(dump().find("Error No  604."), std::string::npos);
    EXPECT_NE(dump().find("Invalid file."), std::string::npos);
    EXPECT_EQ(log(), std::vector<std::string>{"qrg_lay state=10 err=604 auto=0 name=new points=15"});
}

// A graph file whose context is of another kind (byte 6) is refused by the load with its
// error; the viewer, which could not take such a context, is never started.
TEST_F(Driver, AGraphOfAnotherKindIsRefusedAndNeverReachesTheViewer) {
    save_chart("PLOT.qrg");
    std::string bytes = read_file(file("PLOT.qrg"));
    ASSERT_EQ(bytes[6], 'G');
    bytes[6] = 'X';
    write_file(file("PLOT.qrg"), bytes);
    ChildResult r = view({"PLOT.qrg"}, "x<Esc>", "4 0\n");
    EXPECT_EQ(r.exit_code, 211) << r.err;
    EXPECT_NE(dump().find("Error No  604."), std::string::npos);
    EXPECT_NE(dump().find("Invalid file."), std::string::npos);
    EXPECT_EQ(log(), std::vector<std::string>{"qrg_lay state=10 err=604 auto=0 name=new points=15"});
}

// A child that ends well but leaves the state it was started for is not started again: the
// driver says so in its own box and ends.
TEST_F(Driver, AChildThatEndsWithoutANewStateIsNotStartedAgain) {
    save_chart("PLOT.qrg");
    for (const char* script : {"1 0\n", "9 0\n9 0\n"}) {
        ChildResult r = view({"PLOT.qrg"}, "x", script);
        EXPECT_EQ(r.exit_code, 211) << script << r.err;
        const std::vector<std::string> l = log();
        ASSERT_FALSE(l.empty()) << script;
        EXPECT_EQ(l.size(), std::string(script) == "1 0\n" ? 1u : 2u) << script;
        EXPECT_NE(dump().find("999."), std::string::npos) << script << dump();
        EXPECT_NE(dump().find("Internal error (generic)."), std::string::npos) << script;
    }
}

// A child that crashes is reported once; the error program ends the loop.
TEST_F(Driver, AChildThatCrashesIsReportedOnce) {
    save_chart("PLOT.qrg");
    ChildResult r = view({"PLOT.qrg"}, "x", "kill\n");
    EXPECT_EQ(r.exit_code, 211);
    EXPECT_EQ(log().size(), 1u);
    EXPECT_NE(dump().find("Error No  999."), std::string::npos);
    EXPECT_NE(dump().find("Internal error (generic)."), std::string::npos);
}

// A failing disk under the driver's own reads asks in the critical-error window; Abort ends
// the driver with its exit code, as every end of it does.
TEST_F(Driver, AbortInTheCriticalErrorWindowEndsWithTheDriversExitCode) {
    save_chart("PLOT.qrg");
    write_file(file("conf_qrx"), "\n");
    ChildResult r = view({"PLOT.qrg"}, "a", "4 0\n", "view", testing_support::io_fault_environment("read:conf_qrx"));
    EXPECT_EQ(r.exit_code, 211) << r.err;
    EXPECT_NE(dump().find("Read fault"), std::string::npos) << dump();
    EXPECT_TRUE(log().empty());
}

TEST_F(Driver, AMissingCgiConfigIsAskedForAndEscEndsTheDriver) {
    std::filesystem::remove(file("CGI.CFG"));
    ChildResult r = view({"PLOT.qrg"}, "<Esc>", "");
    EXPECT_EQ(r.exit_code, 211);
    EXPECT_NE(dump().find("CGI.CFG file not found. Enter directory path name:"), std::string::npos);
    EXPECT_TRUE(log().empty());
}

TEST_F(Driver, ACgiConfigInAnotherDirectoryIsFoundByItsTypedPath) {
    std::filesystem::create_directory(file("drivers"));
    std::filesystem::rename(file("CGI.CFG"), file("drivers/CGI.CFG"));
    save_chart("PLOT.qrg");
    ChildResult r = view({"PLOT.qrg"}, "drivers<Enter><Enter>", "4 0\n");
    EXPECT_EQ(r.exit_code, 211);
    EXPECT_EQ(log().size(), 1u) << dump();
}

TEST_F(Driver, BadArgumentsGetAUsageMessage) {
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"/a"}, {"PLOT.qrg", "/x"}, {"/77"}, {"a_name_of_twenty_two_c"}}) {
        ChildResult r = view(args, "", "");
        EXPECT_EQ(r.exit_code, 211) << args[0];
        EXPECT_NE(r.err.find("usage: view"), std::string::npos) << args[0] << r.err;
        EXPECT_TRUE(dump().empty()) << args[0];
    }
}

// A metafile name the driver chose itself never names a file that exists.
TEST_F(Driver, TheDriversMetafileNameMovesOnPastExistingFiles) {
    save_chart("PLOT.qrg");
    write_file(file("metafile.cgm"), "old");
    write_file(file("meta0000.cgm"), "old");
    ChildResult r = view({"PLOT.qrg"}, "", "4 0\n");
    EXPECT_EQ(r.exit_code, 211);
    EXPECT_EQ(log(), std::vector<std::string>{"qrg_see state=1 err=0 auto=0 name=PLOT.qrg points=5 landscape meta0001.cgm"});
}

TEST(DriverArguments, AreScannedFromTheLastToTheFirst) {
    graph_view::DriverArguments a;
    std::string message;
    ASSERT_TRUE(graph_view::parse_driver_arguments({"/3", "x.qrg", "/9", "/7"}, a, message));
    EXPECT_EQ(a.graph_file, "x.qrg");
    EXPECT_EQ(a.mode, 9);  // the leftmost switch right of the file
    ASSERT_TRUE(graph_view::parse_driver_arguments({kNoGraphFileToken}, a, message));
    EXPECT_TRUE(a.graph_file.empty());
    EXPECT_EQ(a.mode, 0);
    ASSERT_TRUE(graph_view::parse_driver_arguments({"a_name_of_twenty_one_"}, a, message));
    EXPECT_EQ(a.graph_file, "a_name_of_twenty_one_");
}

TEST(DriverColours, TheSixthLineOfConfQrxGivesSevenColours) {
    testing_support::TempFolder folder;
    struct Case {
        const char* sixth;
        uint8_t first, last;
    };
    const Case cases[] = {
        // Characters 11 to 38: seven columns of four; the line must be longer than 38.
        {"COLOURS    112 121 116 127  23   7  30 ", 112, 30},
        {"COLOURS    112 121 116 127  23   7      ", 0x70, 0x07},  // six: the built-in ones stay
        {"COLOURS    112 121 116 127  23   7  30", 0x70, 0x07},    // 38 characters
        {"short", 0x70, 0x07},
    };
    for (const Case& c : cases) {
        write_file("conf_qrx", std::string("1\r\n2\r\n3\r\n4\r\n5\r\n") + c.sixth + "\r\n");
        modlib::ColourTable colours{{0x70, 0x79, 0x74, 0x7F, 0x17, 0x07, 0x07}, 0};
        graph_view::read_colour_config(colours);
        EXPECT_EQ(colours.attributes[0], c.first) << c.sixth;
        EXPECT_EQ(colours.attributes[6], c.last) << c.sixth;
    }
}

}  // namespace

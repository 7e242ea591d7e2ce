// The graph state loop with stand-in graph programs, its error reports, the launcher's
// results and the choice of start and route by spawn_mode and free memory.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <iostream>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/cgi_loader.h"
#include "host/dos_memory.h"
#include "host/arena.h"
#include "host/environment.h"
#include "modlib/core/dos/launch_program.h"
#include "modlib/core/graph/graph_builders.h"
#include "modlib/core/graph/graph_context.h"
#include "modlib/ui/graph/graph_launcher.h"
#include "modlib/ui/graph/graph_output.h"
#include "modlib/ui/screen/window_stack.h"
#include "modlib/core/graph/graph_store.h"
#include "modlib/core/session/session_block.h"
#include "tests/host/screen_dump.h"
#include "tests/host/temp_folder.h"

namespace {

using namespace modlib;
using testing_support::read_file;
using testing_support::write_file;

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

class GraphLoop : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.ok());
        stubs = std::string(std::getenv("QRX_TEST_BIN_DIR")) + "/../graph_stubs";
        use_path(stubs);
        host::env_set("QRX_STUB_LOG", (folder.path() + "/log").c_str());
        host::env_set("QRX_STUB_SCRIPT", (folder.path() + "/script").c_str());
        host::env_remove("CGIPATH");
        write_file("CGI.CFG", "DISPLAY\nMETAFILE\n");
        // Headless: the messages wait for keys of the script and are read from the dump.
        write_file(folder.path() + "/keys", std::string(40, 'x'));
        host::env_set("QRX_SCREEN", "headless");
        host::env_set("QRX_KEYS", (folder.path() + "/keys").c_str());
        host::env_set("QRX_SCREEN_DUMP", (folder.path() + "/dump").c_str());
        static uint8_t* windows =
            static_cast<uint8_t*>(host::place_in_data_segment(kWindowStackBytes));
        ASSERT_NE(windows, nullptr);
        init_window_stack(host::far_address_of(windows + kWindowStackBytes));
        session_block().spawn_mode = 2;
        ASSERT_NE(graph_store(), nullptr);
        ASSERT_NE(launcher_records(), nullptr);
        ASSERT_NE(design_work_area(), nullptr);
        reset_graph_description();
        for (int n = 1; n <= 10; ++n) ASSERT_TRUE(init_plot_record(n));
        GraphContext& c = context();
        init_graph_context(c, 3);
        c.plot_count = 10;
        c.lent_memory = host::far_address_of(design_work_area());
        c.lent_size = kLentBytes;
    }
    // The folder first among the package's program folders (the graph programs are never
    // looked for along PATH).
    void use_path(const std::string& first) {
        const char* before = std::getenv("QRX_PROGRAM_DIR");
        std::string folders = first + (before && *before ? ":" + std::string(before) : "");
        host::env_set("QRX_PROGRAM_DIR", folders.c_str());
    }
    GraphContext& context() { return graph_store()->context; }
    void script(const std::string& text) { write_file(folder.path() + "/script", text); }
    std::vector<std::string> log() { return lines_of(read_file(folder.path() + "/log")); }
    // The error lines shown on the message line so far, without their wait prompt.
    std::vector<std::string> messages() const {
        std::vector<std::string> shown;
        for (const auto& screen : testing_support::screens_of(read_file(folder.path() + "/dump"))) {
            if (screen.empty()) continue;
            std::string line = screen.back();
            if (line.rfind(kGraphErrorPrefix, 0) != 0) continue;
            const size_t prompt = line.find("  Press any key");
            if (prompt != std::string::npos) line.erase(prompt);
            shown.push_back(line);
        }
        return shown;
    }

    testing_support::TempFolder folder;
    std::string stubs;
};

TEST_F(GraphLoop, RunsTheProgramThatEachStateNames) {
    script("9 0\n1 0\n13 0\n22 0\n5 0\n4 0\n");
    context().state = 3;
    EXPECT_EQ(run_graph_module(context()), 0);
    std::vector<std::string> names;
    for (const std::string& line : log()) names.push_back(line.substr(0, line.find(" err=")));
    EXPECT_EQ(names, (std::vector<std::string>{"qrg_util state=3", "qrg_lay state=9",
                                               "qrg_see state=1", "qrg_grhe state=13",
                                               "qrg_lay state=10", "qrg_util state=5"}));
    EXPECT_EQ(context().state, 4);
    EXPECT_TRUE(context().point_buffer.is_null());
}

TEST_F(GraphLoop, StateNotSetStartsAsANewChart) {
    script("4 0\n");
    context().state = 255;
    EXPECT_EQ(run_graph_module(context()), 0);
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0].rfind("qrg_util state=3", 0), 0u);
}

TEST_F(GraphLoop, StatesThatNoProgramSetsEndTheLoop) {
    for (int state : {0, 17, 18, 21, 24, 26, 27, 31, 254}) {
        script("");
        std::filesystem::remove(folder.path() + "/log");
        context().state = uint8_t(state);
        EXPECT_EQ(run_graph_module(context()), 0) << state;
        EXPECT_TRUE(log().empty()) << state;
    }
}

TEST_F(GraphLoop, AFailedChildRunsTheErrorProgramAndContinuesAtTheErrorState) {
    struct Case {
        const char* script;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        // A graph-file error ends at the choice of a graph file; the error program may end it.
        {"- 1 650\n4 0\n", {"qrg_util state=3 err=0", "qrg_err1 state=23 err=650"}},
        {"- 1 604\n- 0\n4 0\n",
         {"qrg_util state=3 err=0", "qrg_err1 state=23 err=604", "qrg_util state=23 err=604"}},
        // Other codes go on in the layout editor's general screen.
        {"- 1 2\n- 0\n4 0\n",
         {"qrg_util state=3 err=0", "qrg_err1 state=9 err=2", "qrg_lay state=9 err=2"}},
        // An exit code other than 0 and 1 is a failure too, and so is a killed child.
        {"9 5 77\n4 0\n", {"qrg_util state=3 err=0", "qrg_err1 state=9 err=77"}},
        {"9 kill 78\n4 0\n", {"qrg_util state=3 err=0", "qrg_err1 state=9 err=78"}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(folder.path() + "/log");
        script(c.script);
        context().state = 3;
        context().error_code = 0;
        EXPECT_EQ(run_graph_module(context()), 0) << c.script;
        EXPECT_EQ(log(), c.expected) << c.script;
        EXPECT_TRUE(messages().empty());
    }
}

TEST_F(GraphLoop, TheErrorProgramFailingEndsTheRunWithAMessage) {
    script("- 1 610\n- 1\n");
    context().state = 3;
    EXPECT_EQ(run_graph_module(context()), 0);
    EXPECT_EQ(log().size(), 2u);
    EXPECT_EQ(messages(), std::vector<std::string>{" QRX:LOOMSCRIBE ERROR: Insufficient DOS work space"});
    EXPECT_EQ(context().state, 4);
}

TEST_F(GraphLoop, AGraphProgramNotFoundIsReportedAsSuch) {
    // Only the error program is there; the stale code 650 must not be shown by it.
    std::string bin = folder.path() + "/bin";
    std::filesystem::create_directory(bin);
    std::filesystem::create_symlink(stubs + "/qrg_err1", bin + "/qrg_err1");
    host::env_set("QRX_PROGRAM_DIR", bin.c_str());
    // Nor along PATH, where the built graph programs are.
    host::env_set("PATH", bin.c_str());
    script("");
    context().state = 3;
    context().error_code = 650;
    EXPECT_EQ(run_graph_module(context()), 0);
    EXPECT_TRUE(log().empty());
    EXPECT_EQ(messages(), std::vector<std::string>{" QRX:LOOMSCRIBE ERROR: File not found"});
}

TEST_F(GraphLoop, StartFailuresShowTheirTextAndEndTheRun) {
    struct Case {
        int16_t number;
        const char* text;
    };
    const Case cases[] = {{2, "File not found"},
                          {7, "Too big environment"},
                          {8, "Not executable file"},
                          {12, "Not enough memory"}};
    launcher_state().context_argument[0] = 'x';
    for (const Case& c : cases) {
        const size_t before = messages().size();
        context().state = 3;
        report_graph_error(context(), c.number, true);
        EXPECT_EQ(context().state, 4);
        ASSERT_EQ(messages().size(), before + 1);
        EXPECT_EQ(messages().back(), std::string(kGraphErrorPrefix) + c.text);
    }
    EXPECT_TRUE(log().empty());
}

TEST_F(GraphLoop, AProgramThatCannotStartGivesItsStartFailure) {
    std::string bin = folder.path() + "/bin";
    std::filesystem::create_directory(bin);
    write_file(bin + "/qrg_util", "not a program\n");
    ::chmod((bin + "/qrg_util").c_str(), 0755);
    use_path(bin);
    context().state = 3;
    EXPECT_EQ(run_graph_module(context()), 0);
    EXPECT_EQ(messages(), std::vector<std::string>{" QRX:LOOMSCRIBE ERROR: Not executable file"});
    EXPECT_EQ(launcher_state().last_result, -1);
}

TEST_F(GraphLoop, ANewEmptyGraphGivesEveryPlotFreshBlocksThatAreReused) {
    const uint16_t free_before = host::largest_free_block();
    script("22 0\n22 0\n4 0\n4 0\n");
    context().state = 3;
    EXPECT_EQ(run_graph_module(context()), 0);
    auto lines = log();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "qrg_lay state=10 err=0 plot10=15/0/15/15/missing");
    EXPECT_EQ(lines[2], "qrg_lay state=10 err=0 plot10=15/0/15/15/missing");
    // The blocks went back with the run: the free memory is as it was.
    EXPECT_EQ(host::largest_free_block(), free_before);
    for (uint32_t linear : launcher_state().fresh_blocks) EXPECT_EQ(linear, 0u);
}

TEST_F(GraphLoop, ResetPointBlocksReusesItsBlocks) {
    ASSERT_TRUE(reset_point_blocks(context()));
    const uint16_t free_after_first = host::largest_free_block();
    auto* plot = host::resolve_as<PlotRecord>(context().plots[0]);
    const FarAddress first = plot->first_block;
    auto* block = host::resolve_as<PointBlock>(first);
    block_points(block)[0].x = 1.0f;
    block->used = 3;
    ASSERT_TRUE(reset_point_blocks(context()));
    EXPECT_EQ(host::largest_free_block(), free_after_first);
    EXPECT_EQ(to_linear(plot->first_block), to_linear(first));
    EXPECT_EQ(block->used, 15);
    EXPECT_TRUE(is_missing_real(block_points(block)[0].x));
    EXPECT_EQ(plot->stored_points, 15);
    EXPECT_EQ(plot->defined_points, 0);
    leave_graph_module(context());
}

TEST_F(GraphLoop, TheViewerGetsOrientationAndAFreeMetafileName) {
    write_file("meta0000.cgm", "x");
    write_file("meta0001.cgm", "x");
    script("1 0\n4 0\n");
    auto* options = host::resolve_as<OutputOptions>(context().output_options);
    options->orientation = 1;
    context().state = 1;
    EXPECT_EQ(run_graph_module(context()), 0);
    ASSERT_EQ(log().size(), 2u);
    EXPECT_EQ(log()[0], "qrg_see state=1 err=0 landscape meta0002.cgm");
    EXPECT_EQ(launcher_state().metafile_counter, 3);
    // A shorter value leaves no tail of the longer one; the name that is free stays.
    options->orientation = 0;
    EXPECT_EQ(log()[1], "qrg_see state=1 err=0 landscape meta0002.cgm");
    std::filesystem::remove(folder.path() + "/log");
    script("4 0\n");
    options->orientation = 7;  // not set: portrait
    context().state = 2;
    EXPECT_EQ(run_graph_module(context()), 0);
    EXPECT_EQ(log()[0], "qrg_see state=2 err=0 portrait meta0002.cgm");
    EXPECT_STREQ(graph_store()->environment_strings.orientation, "ORIENTATION=portrait");
    // The value was the viewer's only: a program started later finds none.
    EXPECT_EQ(host::env_get("ORIENTATION"), nullptr);
}

TEST_F(GraphLoop, TheUsersOrientationWinsOverTheChartsAndStaysAsTheUserSetIt) {
    host::env_set("ORIENTATION", "Landscape");  // as the module was started
    script("1 0\n4 0\n");
    auto* options = host::resolve_as<OutputOptions>(context().output_options);
    options->orientation = 0;  // the chart says portrait
    context().state = 1;
    EXPECT_EQ(run_graph_module(context()), 0);
    ASSERT_EQ(log().size(), 2u);
    EXPECT_EQ(log()[0], "qrg_see state=1 err=0 landscape meta0000.cgm");
    ASSERT_NE(host::env_get("ORIENTATION"), nullptr);
    EXPECT_STREQ(host::env_get("ORIENTATION"), "Landscape");
}

TEST_F(GraphLoop, TheMetafileSearchEndsWhenEveryNameIsTaken) {
    for (int i = 0; i < kMetafileNames; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "meta%04d.cgm", i);
        write_file(name, "");
    }
    script("4 0\n");
    context().state = 1;
    EXPECT_EQ(run_graph_module(context()), 0);
    ASSERT_EQ(log().size(), 1u);
    // No name is given rather than one that would overwrite a file.
    EXPECT_EQ(log()[0], "qrg_see state=1 err=0 portrait -");
}

TEST_F(GraphLoop, NoCgiConfigAndEscAtThePromptEndsTheRunSilently) {
    std::filesystem::remove("CGI.CFG");
    write_file(folder.path() + "/keys", "<Esc>");
    context().state = 3;
    EXPECT_EQ(run_graph_module(context()), 0);
    EXPECT_TRUE(log().empty());
    EXPECT_TRUE(messages().empty());
}

TEST_F(GraphLoop, TheTypedCgiDirectoryIsUsedWhenCgiPathIsEmpty) {
    std::filesystem::remove("CGI.CFG");
    std::filesystem::create_directory("cfgdir");
    write_file("cfgdir/cgi.cfg", "DISPLAY\n");
    host::env_set("CGIPATH", "");
    write_file(folder.path() + "/keys", "cfgdir<Enter>");
    script("4 0\n");
    context().state = 3;
    EXPECT_EQ(run_graph_module(context()), 0);
    EXPECT_EQ(log().size(), 1u);
    EXPECT_STREQ(launcher_records()->cgi_directory, "cfgdir");
}

// --- the launcher --------------------------------------------------------------------------

TEST(Launcher, ResultsOfNotFoundExitedKilledAndNoStart) {
    testing_support::TempFolder folder;
    session_block().spawn_mode = 2;
    EXPECT_EQ(launch_program("no_such_program.exe", ""), 1);
    EXPECT_EQ(launch_program("exit_child", "plain"), 0);
    EXPECT_EQ(launch_program("exit_child", "crash"), 1);
    for (int16_t mode : {3, -1, 255}) {
        session_block().spawn_mode = mode;
        EXPECT_EQ(launch_program("exit_child", "plain"), -1) << mode;
        EXPECT_NE(launch_error_number(), 0);
    }
}

// Leaves exactly `bytes` (a multiple of 16) as the largest free block.
uint32_t leave_free(uint32_t bytes) {
    uint16_t largest = host::largest_free_block();
    uint16_t segment = 0, ignored = 0;
    uint16_t take = uint16_t(largest - bytes / 16u - 1u);
    EXPECT_EQ(host::dos_allocate(take, segment, ignored), 0);
    EXPECT_EQ(uint32_t(host::largest_free_block()) * 16u, bytes);
    return segment;
}

TEST(Launcher, SpawnModeAndFreeMemoryChooseStartAndRoute) {
    struct Case {
        int16_t mode;
        uint32_t free;
        StartKind start;
        GraphRoute route;
    };
    const Case cases[] = {
        {0, 128000, StartKind::kSwapped, GraphRoute::kFile},
        {0, 128016, StartKind::kPlain, GraphRoute::kFile},
        {0, 150000, StartKind::kPlain, GraphRoute::kFile},
        {0, 150016, StartKind::kPlain, GraphRoute::kContext},
        {1, 400000, StartKind::kSwapped, GraphRoute::kFile},
        {2, 16000, StartKind::kPlain, GraphRoute::kContext},
        {3, 400000, StartKind::kNone, GraphRoute::kNone},
    };
    // The session record lives in the data segment; placed first, as the session start
    // does, so that it takes no memory block between the measurements.
    session_block();
    for (const Case& c : cases) {
        uint16_t ballast = uint16_t(leave_free(c.free));
        session_block().spawn_mode = c.mode;
        EXPECT_EQ(launch_start_kind(), c.start) << c.mode << " " << c.free;
        EXPECT_EQ(choose_graph_route(), c.route) << c.mode << " " << c.free;
        host::dos_free(ballast);
    }
}

TEST(Launcher, NoRouteReturnsTheSpawnMode) {
    session_block().spawn_mode = 9;
    EXPECT_EQ(route_graph(graph_store()->context), 9);
}

TEST(Launcher, SwapDirectoriesOnlyForTheWorkDirectorySetting) {
    SessionBlock& s = session_block();
    std::memcpy(s.work_directory, "C:\\WORK   ", 10);
    s.work_file_setting = 3;
    set_swap_directories();
    EXPECT_STREQ(swap_directory_text(), "");
    s.work_file_setting = 2;
    set_swap_directories();
    EXPECT_STREQ(swap_directory_text(), "C:\\WORK;.");
}

TEST(Launcher, DosCommandRunsTheCountedText) {
    testing_support::TempFolder folder;
    host::env_remove("COMSPEC");
    const char* command = "echo hi > out.txt";
    uint8_t counted[84] = {0};
    counted[0] = uint8_t(std::strlen(command) + 4);
    std::memcpy(counted + 4, command, std::strlen(command));
    bool waited = true;
    EXPECT_EQ(run_dos_command(counted, nullptr, waited), 0);
    EXPECT_FALSE(waited);
    EXPECT_EQ(read_file("out.txt"), "hi\n");
}

}  // namespace

namespace {

TEST(GraphOutput, LendsTheWorkAreaAndGivesItBackUnchanged) {
    testing_support::TempFolder folder;
    uint8_t* area = design_work_area();
    ASSERT_NE(area, nullptr);
    for (int i = 0; i < kDesignWorkAreaBytes; ++i) area[i] = uint8_t(i * 7);
    // A route that shows nothing still lends and takes back the area.
    session_block().spawn_mode = 9;
    session_block().work_file_setting = 3;
    EXPECT_EQ(run_graph_output(), 0);
    EXPECT_EQ(graph_store()->context.lent_size, kLentBytes);
    EXPECT_EQ(to_linear(graph_store()->context.lent_memory), host::linear_of(area));
    bool same = true;
    for (int i = 0; i < kDesignWorkAreaBytes; ++i) same = same && area[i] == uint8_t(i * 7);
    EXPECT_TRUE(same);
    EXPECT_FALSE(std::filesystem::exists("~qrx.4"));
}

}  // namespace

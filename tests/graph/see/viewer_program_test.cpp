// qrg_see as a parent meets it: headless runs started by see_parent (a chart built as the
// modules build one, the viewer started with the context's address), key scripts in, the
// context read back out, the pictures and files the viewer made looked at.
//
// The "bare" chart has the plot area of the drawing tests: (400, 400)-(32240, 32240) on the
// display, X 0-10 at 3184 units a step of 1, Y 0-80 at 398. A new label or mark starts at
// device (16383, 16383); coarse cursor steps are a cell of size 0 (408 by 1088), fine ones
// a pixel (51 by 68). Page units are 9999 to the device's 32640.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "modlib/core/graph/graph_file.h"
#include "tests/host/cgm_elements.h"
#include "tests/host/ghostscript.h"
#include "tests/host/gfx_support.h"
#include "tests/host/run_child.h"
#include "tests/host/screen_dump.h"
#include "tests/modlib/support/write_faults.h"
#include "tests/support/headless_run.h"

namespace {

using testing_support::ChildResult;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

struct ViewerRun {
    ChildResult child;
    std::map<std::string, std::string> fields;  // "state" -> "4", "label 0" -> "kind 0 ..."
    std::string dump;

    std::string operator[](const std::string& key) const {
        auto it = fields.find(key);
        return it == fields.end() ? "?" : it->second;
    }
};

ViewerRun run_viewer(const TempDir& dir, const std::string& arguments, const std::string& keys,
               std::vector<std::string> env = {}) {
    env.insert(env.end(), {"QRX_PRN_FILE=prn.ps", "QRX_PLOTTER_FILE=plot.hpgl", "TZ=UTC"});
    ViewerRun r;
    r.child = testing_support::run_headless(dir, "see_parent $1", keys, env, {arguments});
    std::istringstream out(r.child.out);
    for (std::string line; std::getline(out, line);) {
        const size_t space = line.find(' ');
        std::string key = line.substr(0, space), rest = space == std::string::npos ? "" : line.substr(space + 1);
        if (key == "label" || key == "mark") {
            const size_t next = rest.find(' ');
            key += " " + rest.substr(0, next);
            rest = rest.substr(next + 1);
        }
        r.fields[key] = rest;
    }
    r.dump = read_file(dir.file("dump.txt"));
    return r;
}

int pictures(const ViewerRun& r) {
    int n = 0;
    for (size_t at = r.dump.find("@@ graphics "); at != std::string::npos; at = r.dump.find("@@ graphics ", at + 1)) ++n;
    return n;
}

gfx_test::Image picture(const TempDir& dir, int n) {
    gfx_test::Image image;
    EXPECT_TRUE(gfx_test::read_png(dir.file("dump-" + std::to_string(n) + ".png"), image));
    return image;
}

// The kit's calls of a run with QRX_GFX_RECORD.
std::vector<std::string> calls(const TempDir& dir) {
    std::vector<std::string> lines;
    std::istringstream in(read_file(dir.file("calls.txt")));
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool has_call(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// ---- Start, leave and the states the menus leave ----

TEST(Viewer, WithoutAnAddressItEndsAtOnceAndLeavesTheContextAlone) {
    for (const char* argument : {"none", "0:0", "zz:1"}) {
        TempDir dir;
        ViewerRun r = run_viewer(dir, std::string("1 argument=") + argument, "");
        EXPECT_EQ(r["exit"], "0") << argument << r.child.err;
        EXPECT_EQ(r["state"], "1") << argument;
        EXPECT_EQ(r["present"], "0") << argument;  // nothing copied back
        EXPECT_EQ(pictures(r), 0) << argument;
    }
}

TEST(Viewer, DrawsTheChartAndWaitsThenEscAndYesLeave) {
    TempDir dir;
    ViewerRun r = run_viewer(dir, "1", "x<Esc>ny<Esc>y");
    EXPECT_EQ(r["exit"], "0") << r.child.err;
    EXPECT_EQ(r["state"], "4");
    EXPECT_EQ(r["present"], "1");
    // The picture at each key wait: the chart, the bar, the question, the chart again
    // after 'n', the bar and the question.
    EXPECT_EQ(pictures(r), 6);
    const gfx_test::Image chart = picture(dir, 1), question = picture(dir, 3), again = picture(dir, 4);
    // The red bar at (6, 30) of the chart, and the question box's blue background: none
    // of the question is left after 'n'.
    EXPECT_EQ(chart.at(340, 300), (gfx_test::Colour{170, 0, 0}));
    EXPECT_EQ(chart.rgb, again.rgb);
    EXPECT_NE(question.rgb, chart.rgb);
}

struct StateCase {
    const char* keys;
    const char* state;
};

TEST(Viewer, MenuItemsAndHelpKeysEndWithTheirStates) {
    const StateCase cases[] = {
        {"xg", "9"},                 // General/layout by its hot key
        {"xd", "10"},                // Data/layout
        {"x<Right><Right><Right><Right><Right><Right><Enter>", "13"},  // Help/F9 from Print
        {"x<F9>", "14"},             // F9 in the Print menu
        {"xo", "12"},                // Options of the Print menu
        {"x<Right><F1>", "5"},       // F1 in the File menu
        {"x<Right><F9>", "15"},
        {"x<Right><Down><Down><Enter>", "5"},  // Review/F1
        {"xle", "11"},               // Labels, Edit/modify
        {"xl<F9>", "16"},
        {"xm<F9>", "16"},
        {"xh", "13"},                // Help/F9 by its hot key
    };
    for (const StateCase& c : cases) {
        TempDir dir;
        ViewerRun r = run_viewer(dir, "1", c.keys);
        EXPECT_EQ(r["exit"], "0") << c.keys << r.child.err;
        EXPECT_EQ(r["state"], c.state) << c.keys;
    }
}

// A click on an item of the bar or of a pull-down makes it current (a click beside a
// pull-down leaves it for the bar); a right click on the current item is Enter. The cells
// are those of the picture's 80 by 30 grid: the bar on row 29.
TEST(Viewer, AClickPointsAtAMenuItemAndASecondChoosesIt) {
    using testing_support::mouse_click;
    const std::string file = mouse_click(10, 29), general = mouse_click(20, 29, 2),
                      review = mouse_click(12, 26, 2);
    const std::pair<std::string, const char*> cases[] = {
        {"x" + general + general, "9"},        // General/layout, from the Print pull-down
        {"x" + file + review + review, "5"},  // Review/F1 of the File pull-down
        {"x" + file + review + "<Enter>", "5"},
    };
    for (const auto& [keys, state] : cases) {
        const StateCase c{keys.c_str(), state};
        TempDir dir;
        ViewerRun r = run_viewer(dir, "1", c.keys);
        EXPECT_EQ(r["exit"], "0") << c.keys << r.child.err;
        EXPECT_EQ(r["state"], c.state) << c.keys;
    }
}

TEST(Viewer, TheFileMenuHandsTheEditedNameAndItsOperationToTheParent) {
    const struct {
        const char* keys;
        const char* state;
        const char* name;
    } cases[] = {
        {"x<Right><Enter>", "6", "chart.qrg"},                    // Save
        {"x<Right> <Enter>", "7", "chart.qrg"},                   // Load
        {"x<Right><BS><Enter>", "8", "chart.qrg"},                // Merge: Backspace wraps
        {"x<Right> <Down>new.qrg<Enter><Enter>", "7", "new.qrg"}, // a new name, loaded
        {"x<Right><Down><End>x<Enter><Enter>", "6", "chart.qrgx"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        ViewerRun r = run_viewer(dir, "1", c.keys);
        EXPECT_EQ(r["exit"], "0") << c.keys << r.child.err;
        EXPECT_EQ(r["state"], c.state) << c.keys;
        EXPECT_EQ(r["name"], c.name) << c.keys;
    }
}

// ---- Labels and marks ----

TEST(Viewer, ALabelIsPlacedWithTheCursorKeysAndTyped) {
    TempDir dir;
    // Labels, enter Label; two coarse steps right and one up from (16383, 16383): (17199,
    // 17471); 'P' accepts the point and starts the text; size one up; Enter stores it.
    ViewerRun r = run_viewer(dir, "1 bare", "xll<Right><Right><Up>Peak<F7><Enter>x<Esc>y");
    ASSERT_EQ(r["exit"], "0") << r.child.err;
    EXPECT_EQ(r["labels"], "1");
    // Data values (17199 - 400) / 3184 and (17471 - 400) / 398; page units 17199 / 32640
    // and 17471 / 32640 of 9999.
    EXPECT_EQ(r["label 0"], "kind 0 text \"Peak\" data 5.28 42.9 page 5268 5352 colour 1 size 1 turn 0 align 0");
}

TEST(Viewer, TheLabelEditorTurnsAlignsAndRecolours) {
    TempDir dir;
    // State 2 starts with "enter Label"; Enter takes (16383, 16383); F6 turns the text a
    // quarter clockwise (rotation 3), Shift-F8 takes the colour down to 0, Alt-R aligns it
    // right, Backspace takes the "b" back.
    ViewerRun r = run_viewer(dir, "2 bare", "<Enter>ab<F6><S-F8><A-r><BS><Enter>x<Esc>y");
    ASSERT_EQ(r["exit"], "0") << r.child.err;
    // (16383 - 400) / 3184 and / 398; 16383 / 32640 of 9999, cut.
    EXPECT_EQ(r["label 0"], "kind 0 text \"a\" data 5.02 40.2 page 5018 5018 colour 0 size 0 turn 3 align 2");
}

TEST(Viewer, ALabelKeepsAtMost40Characters) {
    // 20 coarse steps left (8223): 40 characters of 408 fit; the 41st sounds the bell.
    std::string keys = "xll";
    for (int i = 0; i < 20; ++i) keys += "<Left>";
    keys += "<Enter>" + std::string(40, 'a') + "b<Enter>x<Esc>y";
    TempDir dir2;
    ViewerRun held = run_viewer(dir2, "1 bare", keys);
    ASSERT_EQ(held["exit"], "0") << held.child.err;
    EXPECT_NE(held["label 0"].find("text \"" + std::string(40, 'a') + "\""), std::string::npos)
        << held["label 0"];
    EXPECT_EQ(testing_support::beeps_in(held.dump), 1);
}

TEST(Viewer, AFreeTextKeepsItsPageUnits) {
    TempDir dir;
    ViewerRun r = run_viewer(dir, "1 bare", "xlt<Left>Note<Enter>x<Esc>y");
    ASSERT_EQ(r["exit"], "0") << r.child.err;
    // One coarse step left: 15975; page units 15975 / 32640 of 9999.
    EXPECT_EQ(r["label 0"], "kind 1 text \"Note\" data 4.89 40.2 page 4893 5018 colour 1 size 0 turn 0 align 0");
}

TEST(Viewer, EscWhilePositioningIsIgnoredAndEscWhileEditingAddsNothing) {
    TempDir dir;
    ViewerRun r = run_viewer(dir, "1 bare", "xll<Esc><Enter>ab<Esc>x<Esc>y");
    ASSERT_EQ(r["exit"], "0") << r.child.err;
    EXPECT_EQ(r["labels"], "0");
}

TEST(Viewer, ALabelThatWouldLeaveTheDeviceIsHeldBackWithTheBell) {
    // At x 16383 (pixel column 321) the display has room for 39 cells of 8 pixels; the 40th
    // character is refused. Fine steps of 51 to the right then keep the text's end on the
    // screen for 7 steps (column 328 + 312 = 640); the 8th is undone.
    std::string keys = "xll<Enter>" + std::string(40, 'w');
    for (int i = 0; i < 8; ++i) keys += "<Right>";
    keys += "<Enter>x<Esc>y";
    TempDir dir;
    ViewerRun held = run_viewer(dir, "1 bare", keys);
    ASSERT_EQ(held["exit"], "0") << held.child.err;
    // 16383 + 7 * 51 = 16740: page unit 5128.
    EXPECT_EQ(held["label 0"], "kind 0 text \"" + std::string(39, 'w') +
                                   "\" data 5.13 40.2 page 5128 5018 colour 1 size 0 turn 0 align 0");
    EXPECT_EQ(testing_support::beeps_in(held.dump), 2);
}

TEST(Viewer, TheLabelThatByte70NamesStartsInEditing) {
    {
        TempDir dir;
        ViewerRun r = run_viewer(dir, "1 bare label=Old caught=0", "s<Enter>x<Esc>y");
        ASSERT_EQ(r["exit"], "0") << r.child.err;
        EXPECT_EQ(r["caught"], "255");
        EXPECT_EQ(r["labels"], "1");
        // At its data values (5, 40): device (16320, 16320).
        EXPECT_EQ(r["label 0"], "kind 0 text \"Olds\" data 5 40 page 4999 4999 colour 1 size 0 turn 0 align 0");
    }
    TempDir dir;
    ViewerRun r = run_viewer(dir, "1 bare label=Old caught=0", "<Esc>x<Esc>y");
    ASSERT_EQ(r["exit"], "0") << r.child.err;
    EXPECT_EQ(r["labels"], "1");
    EXPECT_NE(r["label 0"].find("text \"\""), std::string::npos) << r["label 0"];  // removed
}

TEST(Viewer, AMarkIsPlacedTurnedAndStoredThenDeleted) {
    TempDir dir;
    // Marks, Enter; one coarse step left: tip (15975, 16383); F6: type 1, the tail 2 * 340
    // to the right. The record shows the arrow: shaft, and barbs of 170 at 15 degrees.
    ViewerRun r = run_viewer(dir, "1 bare", "xme<Left><Enter><F6><Enter>x<Esc>y",
                       {"QRX_GFX_RECORD=" + dir.file("calls.txt")});
    ASSERT_EQ(r["exit"], "0") << r.child.err;
    EXPECT_EQ(r["marks"], "1");
    EXPECT_EQ(r["mark 0"], "kind 1 tip 4.89 40.2 tail 5.11 40.2 colour 1 size 0");
    const std::vector<std::string> lines = calls(dir);
    EXPECT_TRUE(has_call(lines, "polyline 2 15975,16383 16655,16383"));
    EXPECT_TRUE(has_call(lines, "polyline 2 15975,16383 16139,16426"));
    EXPECT_TRUE(has_call(lines, "polyline 2 15975,16383 16139,16339"));

    TempDir second;
    ViewerRun d = run_viewer(second, "1 bare mark", "xmc1<Enter><Enter>x<Esc>y",
                       {"QRX_GFX_RECORD=" + second.file("calls.txt")});
    ASSERT_EQ(d["exit"], "0") << d.child.err;
    EXPECT_EQ(d["marks"], "0");
    // The mark's number at its tip (3, 50): device (9952, 20300), text size 4.
    EXPECT_TRUE(has_call(calls(second), "text 9952,20300 \"1\""));
}

TEST(Viewer, DeletingMarkZeroOrANumberBeyondTheCountDoesNothing) {
    for (const char* keys : {"xmc0<Enter><Enter>x<Esc>y", "xmc7<Enter><Enter>x<Esc>y",
                             "xmc<Esc>x<Esc>y"}) {
        TempDir dir;
        ViewerRun r = run_viewer(dir, "1 bare mark", keys);
        ASSERT_EQ(r["exit"], "0") << keys << r.child.err;
        EXPECT_EQ(r["marks"], "1") << keys;
    }
}

// ---- Hard copies ----

// Where a hard copy lands in a file, a line over the picture names the file until the next
// key; a printer command is no file.
TEST(Viewer, AHardCopyIntoAFileNamesTheFile) {
    auto notes = [](const std::vector<std::string>& lines) {
        std::vector<std::string> found;
        for (const std::string& line : lines)
            for (const char* what : {"PostScript added to", "HP-GL/2 written to", "CGM metafile written to"})
                if (line.rfind("text ", 0) == 0 && line.find(what) != std::string::npos)
                    found.push_back(line.substr(line.find('"')));
        return found;
    };
    TempDir dir;
    ViewerRun r = run_viewer(dir, "1 bare meta=chart.cgm", "xpxtxex<Esc>y",
                             {"QRX_GFX_RECORD=" + dir.file("calls.txt")});
    ASSERT_EQ(r["exit"], "0") << r.child.err;
    EXPECT_EQ(notes(calls(dir)),
              (std::vector<std::string>{"\" PostScript added to prn.ps \"", "\" HP-GL/2 written to plot.hpgl \"",
                                        "\" CGM metafile written to chart.cgm \""}));
    TempDir piped;
    r = run_viewer(piped, "1 bare", "xpx<Esc>y",
                   {"QRX_GFX_RECORD=" + piped.file("calls.txt"), "QRX_PRINTER=true"});
    ASSERT_EQ(r["exit"], "0") << r.child.err;
    EXPECT_TRUE(notes(calls(piped)).empty());
}

TEST(Viewer, ThePrintMenuSendsTheChartToEachDevice) {
    TempDir dir;
    ViewerRun r = run_viewer(dir, "1 bare meta=chart.cgm", "xpxtxex<Esc>y");
    ASSERT_EQ(r["exit"], "0") << r.child.err;
    EXPECT_EQ(r["state"], "4");
    // The PostScript renders: the page box of 100 % is (0, 720)-(14400, 10800), less 400 on
    // every side 1360 units a step of x and 116 of y from (400, 1120). The bar at x 6 is
    // red at y 30: device (8560, 4600), on the landscape page at 144 dots an inch pixel
    // (2 * (576 - 4600 / 20), 1584 - 2 * (36 + 8560 / 20)).
    if (gfx_test::have_ghostscript()) {
        ASSERT_EQ(gfx_test::render_postscript(dir.file("prn.ps"), dir.path), 0);
        gfx_test::Image page;
        ASSERT_TRUE(gfx_test::read_png(dir.file("page-1.png"), page));
        EXPECT_EQ(page.at(692, 656), (gfx_test::Colour{170, 0, 0}));
        EXPECT_EQ(page.at(692, 300), (gfx_test::Colour{255, 255, 255}));
    }
    // The plotter's pen moves of the line: (1, 10), (3, 50), (5, 30), (8, 70) at 936 units
    // a step of x and 78.9 of y from (400, 908).
    const std::string plot = read_file(dir.file("plot.hpgl"));
    EXPECT_NE(plot.find("PU1336,1697;PD3208,4853,5080,3275,7888,6431;"), std::string::npos) << plot;
    std::vector<gfx_test::Element> elements;
    std::string error;
    EXPECT_TRUE(gfx_test::read_elements(read_file(dir.file("chart.cgm")), elements, error)) << error;
    EXPECT_GT(elements.size(), 10u);
    // After each hard copy the chart is on the display again.
    EXPECT_EQ(pictures(r), 9);
}

TEST(Viewer, AnExistingMetafileIsNotOverwritten) {
    // Automatic output in state 28 and in state 1 alike.
    for (const char* arguments : {"28 auto=3", "1 auto=3"}) {
        TempDir dir;
        write_file(dir.file("meta0000.cgm"), "keep");
        write_file(dir.file("meta0001.cgm"), "keep");
        ViewerRun r = run_viewer(dir, arguments, "");
        ASSERT_EQ(r["exit"], "0") << arguments << r.child.err;
        EXPECT_EQ(read_file(dir.file("meta0000.cgm")), "keep") << arguments;
        EXPECT_EQ(read_file(dir.file("meta0001.cgm")), "keep") << arguments;
        EXPECT_TRUE(std::filesystem::exists(dir.file("meta0002.cgm"))) << arguments;
        EXPECT_EQ(r["meta"].substr(0, 12), "meta0002.cgm") << arguments;  // the parent is told
    }
}

TEST(Viewer, AutomaticOutputPrintsOnceAndIsCleared) {
    {
        TempDir dir;
        ViewerRun r = run_viewer(dir, "28 auto=1", "");
        ASSERT_EQ(r["exit"], "0") << r.child.err;
        EXPECT_EQ(r["state"], "4");
        EXPECT_EQ(r["auto"], "0");
        EXPECT_TRUE(std::filesystem::exists(dir.file("prn.ps")));
        EXPECT_EQ(pictures(r), 0);  // no key wait
    }
    {
        // State 28 without a device: the display, once.
        TempDir dir;
        ViewerRun r = run_viewer(dir, "28", "");
        ASSERT_EQ(r["exit"], "0") << r.child.err;
        EXPECT_EQ(r["state"], "4");
    }
    // State 1 with automatic output: drawn on the plotter and ended, the state left for the
    // parent; the request cleared so that the next start shows the chart.
    TempDir dir;
    ViewerRun r = run_viewer(dir, "1 auto=2", "");
    ASSERT_EQ(r["exit"], "0") << r.child.err;
    EXPECT_EQ(r["state"], "1");
    EXPECT_EQ(r["auto"], "0");
    EXPECT_TRUE(std::filesystem::exists(dir.file("plot.hpgl")));
}

// ---- Colours ----

TEST(Viewer, TheMenusTakeTheColourTablesSchemeOrTheTwoColourOne) {
    // The bar's background: the colour table's normal text (0x17: blue behind) or black.
    for (const char* arguments : {"1", "1 mono"}) {
        TempDir dir;
        ViewerRun r = run_viewer(dir, arguments, "x");
        ASSERT_EQ(pictures(r), 2) << arguments;
        const gfx_test::Colour expected = std::string(arguments) == "1" ? gfx_test::Colour{0, 0, 170}
                                                                        : gfx_test::Colour{0, 0, 0};
        // Pixel (595, 465) lies in the bar's last blank, after "<esc>".
        EXPECT_EQ(picture(dir, 2).at(595, 465), expected) << arguments;
    }
}

// ---- Failures ----

TEST(Viewer, EachFailureEndsWithItsCodeAndState) {
    const struct {
        const char* arguments;
        const char* error;
        const char* state;
    } cases[] = {
        {"1 badcolour", "-3001", "9"},       // a kit call refused
        {"1 crowded", "224", "1"},           // no room for the plot area
        {"1 spline points=201", "231", "1"}, // a spline through more than 200 points
        {"1 exp", "1000", "9"},              // the exponential overflows
        {"1 auto=1 width=0", "998", "1"},    // unusable output options
    };
    for (const auto& c : cases) {
        TempDir dir;
        ViewerRun r = run_viewer(dir, c.arguments, "");
        EXPECT_EQ(r["exit"], "1") << c.arguments << r.child.err;
        EXPECT_EQ(r["error"], c.error) << c.arguments;
        EXPECT_EQ(r["state"], c.state) << c.arguments;
    }
    // A spline through 200 points is drawn.
    TempDir dir;
    ViewerRun r = run_viewer(dir, "1 spline points=200", "x<Esc>y");
    EXPECT_EQ(r["exit"], "0") << r.child.err;
}

TEST(Viewer, AHardCopyThatCannotBeWrittenIsAFailureNotAnEnd) {
    TempDir dir;
    std::filesystem::create_directory(dir.file("plot.hpgl"));  // in the way of the file
    ViewerRun r = run_viewer(dir, "1 auto=2", "");
    EXPECT_EQ(r["exit"], "1") << r.child.err;
    EXPECT_EQ(r["state"], "9");
    EXPECT_EQ(r["error"], "-3097");
}

// A hard copy's file that the disk cannot take is named for what happened: a full disk under
// the print file or the metafile is the graph programs' full disk (650 "Disk Full -
// Aborting"), not a printer that is not ready; a metafile whose commit or close failed
// cannot be written (-3097). No temporary file is left, whatever ends the viewer.
TEST(Viewer, AHardCopyOnAFailingDiskNamesTheFailureAndLeavesNoTemporary) {
    {
        TempDir dir;
        std::filesystem::create_symlink("/dev/full", dir.file("prn.ps"));
        ViewerRun r = run_viewer(dir, "28 auto=1", "");
        EXPECT_EQ(r["exit"], "1") << r.child.err;
        EXPECT_EQ(r["error"], "650");
        EXPECT_EQ(r["state"], "9");
    }
    const char* expected[] = {"650", "-3097", "-3097"};
    int k = 0;
    for (const testing_support::DiskFault& f : testing_support::disk_faults(0, "/~q")) {
        TempDir dir;
        // Every temporary file fails, the default style's too: it is there already.
        write_file(dir.file("config.gra"), std::string(reinterpret_cast<const char*>(modlib::default_graph_config_bytes()),
                                                       modlib::kDefaultStyleBytes));
        ViewerRun r = run_viewer(dir, "28 auto=3", "", f.child_environment);
        EXPECT_EQ(r["exit"], "1") << f.what << r.child.err;
        EXPECT_EQ(r["error"], expected[k++]) << f.what;
        EXPECT_FALSE(std::filesystem::exists(dir.file("metafile.cgm"))) << f.what;
        EXPECT_TRUE(testing_support::temporary_files(dir.path).empty()) << f.what;
    }
}

}  // namespace

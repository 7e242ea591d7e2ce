// qrg_see reached the ways the package reaches it: from a module's results (qrx_exp's normal
// plot of effects on the context route, through qrg_util) and from the driver view with a
// graph file; the chart drawn, a hard copy made, and back to the caller.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/headless_run.h"
#include "tests/support/program_files.h"

namespace {

using testing_support::ChildResult;
using testing_support::demo_file;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::with_spawn_mode;
using testing_support::write_file;

constexpr int kModuleExit = 211;

ChildResult run_in(const TempDir& dir, const std::string& program, const std::string& arguments,
                   const std::string& keys) {
    write_file(dir.file("CGI.CFG"), "DISPLAY\nPRINTER\nPLOTTER\nMETAFILE\n");
    return testing_support::run_headless(
        dir, program + " $1", keys,
        {"QRX_PRN_FILE=prn.ps", "CGIPATH=.", "QRX_GFX_RECORD=" + dir.file("calls.txt"), "TZ=UTC"},
        {arguments});
}

bool recorded(const TempDir& dir, const std::string& start) {
    return ("\n" + read_file(dir.file("calls.txt"))).find("\n" + start) != std::string::npos;
}

TEST(ViewerRoutes, AModulesNormalPlotIsDrawnAndTheModuleGoesOn) {
    TempDir dir;
    write_file(dir.file("conf_qrx"), with_spawn_mode(read_file(demo_file("conf_qrx")), 2));
    std::filesystem::copy_file(demo_file("PLANT.QRX"), dir.file("PLANT.QRX"));
    // The analysis of the demo experiment, its normal plot; in the viewer the menu bar,
    // Esc and yes; then out of the module.
    ChildResult r = run_in(dir, "qrx_exp", "", "kav1-4<Enter>5<Enter><Enter>px<Esc>y<Esc><Esc><Esc><Esc><Esc>y");
    EXPECT_EQ(r.exit_code, kModuleExit) << r.err;
    // The fifteen effects as interactions and the four main effects, each a set of markers.
    EXPECT_TRUE(recorded(dir, "polymarker 15 "));
    EXPECT_TRUE(recorded(dir, "polymarker 4 "));
    EXPECT_TRUE(recorded(dir, "open_workstation DISPLAY"));
}

TEST(ViewerRoutes, TheDriverLoadsAGraphFileShowsItAndPrintsIt) {
    TempDir dir;
    ChildResult saved = run_in(dir, "see_parent", "1 save name=CHART.QRG", "");
    ASSERT_EQ(saved.exit_code, 0) << saved.out << saved.err;
    ChildResult r = run_in(dir, "view", "CHART.QRG", "xpx<Esc>y");
    EXPECT_EQ(r.exit_code, kModuleExit) << r.err;
    EXPECT_TRUE(recorded(dir, "open_workstation PRINTER"));
    // The chart's line: four points, on the display and on the printer.
    const std::string calls = read_file(dir.file("calls.txt"));
    size_t lines = 0;
    for (size_t at = calls.find("\npolyline 4 "); at != std::string::npos; at = calls.find("\npolyline 4 ", at + 1)) ++lines;
    EXPECT_GE(lines, 2u);
}

}  // namespace

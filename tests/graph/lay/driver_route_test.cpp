// The layout editor as the graph driver starts it: view without a graph file, the utility's
// file list left with Esc, a new graph on the driver's fresh point blocks (state 22) edited
// on the data screen, and the driver's end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/host/temp_folder.h"
#include "tests/support/headless_run.h"

namespace {

using testing_support::ChildResult;
using testing_support::read_file;
using testing_support::write_file;

// `view -none` headless in the folder with the key script.
ChildResult run_view(const std::string& dir, const std::string& keys) {
    write_file(dir + "/CGI.CFG", "DISPLAY\nMETAFILE\n");
    return testing_support::run_headless_in(
        testing_support::TempDir{}, dir, "\"$1\" -none", keys,
        {std::string("QRX_CLOCK=") + testing_support::kGraphClock, "QRX_PROGRAM_DIR=", "CGIPATH="},
        {testing_support::built_program("view")});
}

TEST(DriverRoute, ANewGraphOfTheDriverIsEditedOnItsFreshPointBlocks) {
    testing_support::TempFolder folder;
    ASSERT_TRUE(folder.ok());
    const std::string dir = folder.path();
    ChildResult r = run_view(dir, "<Esc><C-d>5<Right><Right>7<Enter><C-q>");
    EXPECT_EQ(r.exit_code, 211) << r.err;
    const std::vector<testing_support::ScreenRows> screens = testing_support::screens_of(read_file(dir + "/dump.txt"));
    ASSERT_GE(screens.size(), 2u);
    const testing_support::ScreenRows& last = screens.back();
    ASSERT_GE(last.size(), 6u);
    EXPECT_EQ(last[0], "QRX:LOOMSCRIBE                                                       DATA/LAYOUT");
    EXPECT_EQ(last[5].substr(0, last[5].find("║", 3)), "║1      5          │7          ");
}

// A script that runs out inside the layout editor ends the driver too, with exit code 3,
// instead of the driver starting its programs again and again.
TEST(DriverRoute, AScriptUsedUpInAChildEndsTheDriver) {
    testing_support::TempFolder folder;
    ASSERT_TRUE(folder.ok());
    const std::string dir = folder.path();
    ChildResult r = run_view(dir, "<Esc>");
    EXPECT_EQ(r.exit_code, 3) << r.err;
    EXPECT_NE(r.err.find("key script ended"), std::string::npos) << r.err;
}

}  // namespace

// The design module never writes over the user's files and never runs a program the user did
// not choose: the report on DISK beside the data file, a data file typed as the report's name,
// programs planted among the data files.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/exp/exp_run.h"
#include "tests/modlib/support/write_faults.h"

namespace {

using namespace exp_test;

// The folder's files but the run's own (keys, dump, standard output and error).
std::vector<std::string> names_in(const TempDir& dir) {
    const std::vector<std::string> harness = {"keys.txt", "dump.txt", "stdout.txt", "stderr.txt"};
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path)) {
        const std::string name = entry.path().filename().string();
        if (std::find(harness.begin(), harness.end(), name) == harness.end()) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A shell script that leaves a mark file when it runs.
void plant_program(const std::string& path) {
    write_file(path, "#!/bin/sh\ntouch \"$(dirname \"$0\")/PLANTED\"\n");
    ::chmod(path.c_str(), 0755);
}

// PgDn into the strip, F4 to DISK, Enter to choose: the report's name is asked. Whatever
// becomes of the report, PLANT.QRX stays byte for byte.
struct ReportName {
    const char* what;
    const char* keys_after;   // after the name was asked
    const char* shown;        // on some screen
    const char* not_shown;    // on none
    std::vector<std::string> files;
};

const ReportName kReportNames[] = {
    // The name proposed, the job header, then Esc out of the two-level dialog and the panel.
    {"proposed", "<Enter><Enter><Esc><Esc>", "│ PLANT.L  ", " Do not overwrite ",
     {"PLANT.L", "PLANT.QRX", "conf_qrx"}},
    // PLANT.L edited into PLANT.QRX, then given up with Esc.
    {"data file typed", "<End><BS>QRX<Enter><Esc><Esc><Esc><Esc>", " Do not overwrite ",
     "Enter job header", {"PLANT.QRX", "conf_qrx"}},
};

TEST(ExpFiles, TheReportOnDiskIsNamedAfterTheDataFileAndNeverReplacesIt) {
    for (const ReportName& c : kReportNames) {
        TempDir dir;
        demo_folder(dir);
        ChildResult r = run_exp(dir, std::string("<PgDn><F4><Enter>") + c.keys_after);
        EXPECT_EQ(r.exit_code, kExitCode) << c.what << r.err;
        EXPECT_TRUE(any_screen_has(dir, c.shown)) << c.what;
        EXPECT_FALSE(any_screen_has(dir, c.not_shown)) << c.what;
        EXPECT_EQ(read_file(dir.file("PLANT.QRX")), read_file(demo_file("PLANT.QRX"))) << c.what;
        EXPECT_EQ(names_in(dir), c.files) << c.what;
    }
}

TEST(ExpFiles, ProgramsAmongTheDataFilesAndAStrangeViewAreNotRun) {
    TempDir dir;
    demo_folder(dir);
    std::filesystem::create_directory(dir.file("tools"));
    // Among the data: the data viewer and the graph driver. On PATH: a system's "view".
    for (const char* name : {"qrx_qdat", "view", "tools/view"})
        plant_program(dir.file(name));
    // The module runs from a folder of its own, where the package's view is not.
    std::filesystem::create_directory(dir.file("bin"));
    std::filesystem::copy_file(std::string(std::getenv("QRX_BIN_DIR")) + "/qrx_exp", dir.file("bin/qrx_exp"));
    const std::string path = dir.file("tools") + ":" + dir.file("bin") + ":" + std::getenv("PATH");
    // F9 F1 views the data file, F9 F3 calls the graph module; each message waits for a key.
    ChildResult r = run_exp(dir, "<F9><F1>PLANT.QRX<Enter>x<F3>x<Esc><Esc>", {"PATH=" + path});
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("PLANTED")));
    EXPECT_FALSE(std::filesystem::exists(dir.file("tools/PLANTED")));
    EXPECT_TRUE(any_screen_has(dir, " QRX: VIEWER cannot be loaded"));
    EXPECT_TRUE(any_screen_has(dir, "view.exe not found"));
}

// Nor is one in a folder that a relative entry of PATH names: "./" (the data folder), "bin"
// and "../x" move with the current directory.
TEST(ExpFiles, RelativeEntriesOfPathNeverRunAPlantedViewer) {
    TempDir dir;
    demo_folder(dir);
    const std::string leaf = std::filesystem::path(dir.path).filename().string();
    for (const char* folder : {"bin", "x"}) std::filesystem::create_directory(dir.file(folder));
    for (const char* name : {"QRX_QDAT.EXE", "bin/qrx_qdat", "x/QRX_QDAT"}) plant_program(dir.file(name));
    const std::string path = "./:bin:../" + leaf + "/x:" + std::getenv("PATH");
    ChildResult r = run_exp(dir, "<F9><F1>PLANT.QRX<Enter>x<Esc><Esc>", {"PATH=" + path});
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    for (const char* folder : {"", "bin/", "x/"})
        EXPECT_FALSE(std::filesystem::exists(dir.file(std::string(folder) + "PLANTED"))) << folder;
    EXPECT_TRUE(any_screen_has(dir, " QRX: VIEWER cannot be loaded"));
}

// A report and the settings that the disk does not take whole at the end of the module (a
// failed commit is first put to the critical-error box: f for Fail) are told once the
// screen is given back; the old files stay as they were and no temporary file is left.
TEST(ExpFiles, AReportThatTheDiskDoesNotTakeWholeIsToldAndTheOldFileStays) {
    for (const char* call : {"fsync", "close"}) {
        TempDir dir;
        demo_folder(dir);
        write_file(dir.file("PLANT.L"), "an old report\r\n");
        const std::string config = read_file(dir.file("conf_qrx"));
        const std::string answers = std::string(call) == "fsync" ? "ff" : "";
        ChildResult r = run_exp(dir, "<PgDn><F4><Enter><Enter><Enter>y<Esc><Esc>" + answers,
                                testing_support::io_fault_environment(std::string(call) + ":/~q"));
        EXPECT_EQ(r.exit_code, kExitCode) << call << r.err;
        EXPECT_NE(r.err.find(" QRX: the report \"PLANT.L\" could not be written; the file is as it was before"),
                  std::string::npos) << call << r.err;
        EXPECT_NE(r.err.find(" QRX: \"conf_qrx\" could not be written"), std::string::npos) << call;
        EXPECT_EQ(read_file(dir.file("PLANT.L")), "an old report\r\n") << call;
        EXPECT_EQ(read_file(dir.file("conf_qrx")), config) << call;
        EXPECT_TRUE(testing_support::temporary_files(dir.path).empty()) << call;
    }
}

}  // namespace

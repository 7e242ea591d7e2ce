// The shared library's data paths as a user meets them in qrx_exp: case selection with
// decimal constants, the refusals of data files that cannot be used, saving a selection
// condition, the job header, and a disk that fails under an operation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/exp/exp_data_file.h"
#include "tests/exp/exp_run.h"

namespace {

using namespace exp_test;

std::string demo_file(const std::string& name) {
    return std::string(std::getenv("QRX_TEST_FIXTURES")) + "/../../demo/" + name;
}

// A folder whose configuration opens `name` at the start.
void with_data_file(const TempDir& dir, const std::string& name, const DataFileSpec& spec) {
    write_file(dir.file(name), data_file_bytes(spec));
    write_file(dir.file("conf_qrx"), config_naming(read_file(demo_file("conf_qrx")), name));
}

// Doses in tenths, in double precision.
DataFileSpec doses() {
    DataFileSpec spec;
    spec.header = "LABORATORY READINGS";
    spec.names = {"DOSE", "RESP"};
    spec.cases = {{0.1, 1}, {0.2, 2}, {0.3, 3}, {0.3, 4}, {0.7, 5}};
    spec.value_size = 8;
    return spec;
}

// ---- Files that cannot be used ----

std::string row(const Screen& s, int r) { return r >= 1 && size_t(r) <= s.size() ? s[r - 1] : ""; }

TEST(ExpDataPaths, AFileThatIsNoDataFileIsToldUnderItsNameAndThePanelGoesOn) {
    struct Refused {
        const char* what;
        DataFileSpec spec;
        const char* second_row;
    };
    DataFileSpec selection = doses();
    selection.type = -9874;
    DataFileSpec wide = doses();
    wide.names.assign(301, "X");
    wide.cases = {std::vector<double>(301, 1.0)};
    DataFileSpec empty = doses();
    empty.cases.clear();
    const Refused cases[] = {
        {"a selection file", selection, "is not a RAW data file; it is a   SELECT cond.  file."},
        {"301 variables", wide, "has too many variables -               301"},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        with_data_file(dir, "LAB.QRX", c.spec);
        ChildResult r = run_exp(dir, " <Esc>");
        EXPECT_EQ(r.exit_code, kExitCode) << r.err;
        auto all = screens(dir);
        ASSERT_EQ(all.size(), 2u);
        EXPECT_EQ(row(all[0], 23), "File LAB.QRX");
        EXPECT_EQ(row(all[0], 24), c.second_row);
        EXPECT_EQ(row(all[0], 25), "press any key to continue");
        EXPECT_EQ(row(all[1], 15), "        select DATA FILE (F1) or ANALYSIS");
    }
    // An empty file is told on the message line, and then waits once more under the tone.
    TempDir dir;
    with_data_file(dir, "LAB.QRX", empty);
    ChildResult r = run_exp(dir, "  <Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_NE(row(all[0], 25).find(" Empty file "), std::string::npos) << row(all[0], 25);
    EXPECT_EQ(row(all[1], 25), "press any key to continue");
}

// ---- Case selection ----

// F8, Edit, the condition in INCLUDE mode, accepted and not saved; then the values of V1
// as the options screen's data review lists them (F9, F10, Enter on the variable, Enter
// for its values).
const char kSelectAndReview[] = "<F8><Enter>%s<F8><Enter>yn<F9><F10><Enter><Enter>";

std::string select_and_review(const std::string& condition) {
    std::string keys = kSelectAndReview;
    keys.replace(keys.find("%s"), 2, condition);
    return keys + "<Esc><Esc><Esc><Esc><Esc>";
}

TEST(ExpDataPaths, ADecimalConstantSelectsTheCasesOfThatValueInADoublePrecisionFile) {
    TempDir dir;
    with_data_file(dir, "LAB.QRX", doses());
    ChildResult r = run_exp(dir, select_and_review("V1=0.3"));
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    // The list of V1's values in the selected cases: the two cases of 0.3 only.
    bool listed = false;
    for (const Screen& s : screens(dir)) {
        if (!contains(s, "V1  : DOSE")) continue;
        listed = true;
        EXPECT_TRUE(contains(s, ".3000000"));
        EXPECT_FALSE(contains(s, ".1000000"));
        EXPECT_FALSE(contains(s, ".7000000"));
        EXPECT_FALSE(contains(s, "NO CASES"));
    }
    EXPECT_TRUE(listed);
}

TEST(ExpDataPaths, ASavedConditionFileHasItsOwnHeaderIsReportedAndComesBackInTheNextRun) {
    TempDir dir;
    with_data_file(dir, "LAB.QRX", doses());
    // Output to the disk file LAB.L in the SHORT style (F9, F4, F5 twice, Enter; the name and
    // the job header as proposed); then the condition, saved (y) as the proposed LAB.s with
    // the file header typed into its box.
    ChildResult r = run_exp(dir, "<F9><F4><F5><F5><Enter><Enter><Enter>"
                                 "<F8><Enter>V1=0.3<F8><Enter>yy<Enter>Doses of 0.3<Enter> <Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    bool titled = false;
    for (const Screen& s : screens(dir)) titled = titled || contains(s, " Enter file header for LAB.s");
    EXPECT_TRUE(titled);
    // The file's header block (block 2, behind the 24-byte header, two lengths and block 1).
    const std::string saved = read_file(dir.file("LAB.s"));
    ASSERT_GE(saved.size(), 128u);
    EXPECT_EQ(saved.substr(48, 80), "Doses of 0.3" + std::string(68, ' '));
    // The job header is left as it was.
    EXPECT_EQ(config_lines(dir).at(0).substr(0, 26), "DEMO - PILOT PLANT TRIALS ");
    // The report tells where the condition went, with its header.
    EXPECT_EQ(read_file(dir.file("LAB.L")),
              "\"SELECT\" saved in: LAB.s\r\nDoses of 0.3\r\n\r\n");

    // The next run starts with the condition in force: only the cases of 0.3 are reviewed.
    r = run_exp(dir, "<F9><F10><Enter><Enter><Esc><Esc><Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_FALSE(all.empty());
    // The panel names the condition's file and shows the header it was saved with.
    EXPECT_NE(row(all[0], 21).find("F8 - select: LAB.s"), std::string::npos) << row(all[0], 21);
    EXPECT_TRUE(contains(all[0], "Doses of 0.3"));
    bool listed = false;
    for (const Screen& s : all) {
        if (!contains(s, "V1  : DOSE")) continue;
        listed = true;
        EXPECT_TRUE(contains(s, ".3000000"));
        EXPECT_FALSE(contains(s, ".1000000"));
    }
    EXPECT_TRUE(listed);
}

// ---- A disk that fails ----

// Columns col to col + n - 1 of a row (UTF-8 as dumped), blank-padded.
std::string columns(const Screen& s, int r, int col, int n) {
    const std::string text = row(s, r);
    std::vector<std::string> cells;
    for (size_t i = 0; i < text.size();) {
        size_t length = 1;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0xF0) length = 4;
        else if (c >= 0xE0) length = 3;
        else if (c >= 0xC0) length = 2;
        cells.push_back(text.substr(i, length));
        i += length;
    }
    std::string out;
    for (int k = col; k < col + n; ++k) out += size_t(k) <= cells.size() ? cells[size_t(k - 1)] : " ";
    return out;
}

TEST(ExpDataPaths, AFailingDiskRaisesTheCriticalErrorBoxAndItsAnswersAreTaken) {
    TempDir dir;
    with_data_file(dir, "LAB.QRX", doses());
    // The module's help file on a medium that fails: reading /proc/self/mem at offset 0 gives
    // EIO, as a bad sector does.
    std::filesystem::create_symlink("/proc/self/mem", dir.file("EXP.HLP"));
    // F9 and F9 (more help); Retry, then Fail for each read the viewer tries; the help
    // viewer, the options screen and the module are left with Esc.
    ChildResult r = run_exp(dir, "<F9><F9>R" + std::string(12, 'F') + "<Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    int boxes = 0;
    for (const Screen& s : all) {
        if (columns(s, 12, 24, 26) != "║ Disc C:  I/O error (B) ║") continue;
        ++boxes;
        EXPECT_EQ(columns(s, 11, 24, 26), "╔════════════════════════╗");
        EXPECT_EQ(columns(s, 13, 24, 26), "║ Answer:   Retry   Fail ║");
        EXPECT_EQ(columns(s, 14, 24, 26), "╚════════════════════════╝");
    }
    // The first box, and the one the Retry brought; every later read was failed.
    EXPECT_GE(boxes, 2);
    // The help viewer came up after the failed reads, and the screen under the box was given
    // back.
    bool help = false;
    for (const Screen& s : all) help = help || contains(s, "EXP/HELP:");
    EXPECT_TRUE(help);
    EXPECT_EQ(columns(all.back(), 12, 24, 26).find("Disc"), std::string::npos);
}

}  // namespace

// Saving designs as data files: the variables (names, formats, missing-data codes) and the
// cases in the run order of the design sheet, read back by the library's data-file reader;
// the Latin-square replications, orthogonal-array and response-surface designs; a name that
// is the open data file, a target that cannot be replaced and a write that fails part way,
// each leaving no new file and the old one as it was.
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "exp/design_tables.h"
#include "exp/twolevel/design_saving.h"
#include "exp/twolevel/summary_actions.h"
#include "exp/exp_main.h"
#include "modlib/core/data/data_file.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/session/user_port.h"
#include "tests/exp/twolevel/twolevel_fixture.h"
#include "tests/modlib/support/write_faults.h"

namespace {

using namespace design;
using namespace modlib;

struct RecordingPort : UserPort {
    std::vector<Notice> notices;
    void show_notice(Notice n) override { notices.push_back(n); }
};

// A data file as the reader gives it back.
struct ReadBack {
    int result = -1;
    int32_t cases = 0;
    int16_t variables = 0;
    std::vector<std::string> names;
    std::vector<int16_t> formats;
    std::vector<float> missing;
    std::string header;
    std::vector<std::vector<float>> rows;
};

ReadBack read_back(const std::string& name) {
    ReadBack r;
    static SizesRecord sizes;
    static char header[80], names[kMaxVariables * 8];
    static int16_t formats[kMaxVariables];
    static uint8_t missing[kMaxVariables * 8];
    BlockBuffers buffers{};
    buffers[0] = {&sizes, 20};
    buffers[1] = {header, 80};
    buffers[2] = {names, sizeof names};
    buffers[3] = {formats, sizeof formats};
    buffers[4] = {missing, sizeof missing};
    BlockTable table{};
    int16_t blocks = 5;
    int position = 0;
    char name40[40];
    std::memset(name40, ' ', 40);
    std::memcpy(name40, name.data(), name.size());
    r.result = open_data_file(DataFileRequest{.unit = 5, .file_name = name40}, r.cases,
                              r.variables, position, blocks, table, buffers);
    if (r.result != 0) return r;
    r.header.assign(header, 80);
    for (int v = 0; v < r.variables; ++v) {
        r.names.emplace_back(names + 8 * v, 8);
        r.formats.push_back(formats[v]);
        float code;
        std::memcpy(&code, missing + 4 * v, 4);
        r.missing.push_back(code);
    }
    for (int c = 0; c < r.cases; ++c) {
        std::vector<float> row(size_t(r.variables));
        unit_table().transfer_count = 4 * r.variables;
        if (read_unit(5, row.data()) != 0) break;
        r.rows.push_back(row);
    }
    close_unit(5);
    return r;
}

class Saving : public twolevel_test::TwoLevelScreen {
protected:
    void SetUp() override {
        TwoLevelScreen::SetUp();
        set_user_port(&port_);
        auto& s = session_block();
        s.data_file_status = 1;
        s.data_unit = 3;
        s.variable_count = 0;
        s.output_device = kOutputOff;
        file_layout() = FileLayout{};
        file_layout().value_size = 4;
        summary_display() = SummaryDisplay{};
    }
    void TearDown() override {
        set_user_port(nullptr);
        close_all_units();
    }
    int save(int16_t family, int16_t letters, int16_t extra) {
        int16_t unused1 = 0, unused2 = 0;
        return save_design_file(letters, extra, unused1, unused2, family);
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(path(name)); }
    // No work file of a save is left in the folder.
    bool no_work_files() const {
        for (const auto& name : testing_support::names_in(folder_.path()))
            if (name.rfind("~q", 0) == 0) return false;
        return true;
    }
    RecordingPort port_;
};

TEST_F(Saving, BlockedHalfFractionWithLettersAndBlankColumns) {
    start("<Enter>Cake trials<Enter>");
    load(2, 4, std::vector<double>(8, 0.0));
    // The sheet showed the runs in the order 8, 7, ..., 1.
    for (int i = 0; i < 8; ++i) twolevel_work().run_order[i] = int16_t(8 - i);
    design_spec().factors = 4;
    design_spec().runs = 8;
    design_spec().blocks = 2;
    ASSERT_EQ(save(kFamilyTwoLevel, 1, 2), 0);
    const ReadBack r = read_back("DESIGN.QRX");
    ASSERT_EQ(r.result, 0);
    EXPECT_EQ(r.cases, 8);
    EXPECT_EQ(r.names, (std::vector<std::string>{"   Block", "Factor_A", "Factor_B", "Factor_C",
                                                 "Factor_D", "   VAR_1", "   VAR_2"}));
    EXPECT_EQ(r.formats, (std::vector<int16_t>{2, 2, 2, 2, 2, 0x0208, 0x0208}));
    for (float code : r.missing) EXPECT_EQ(code, -9999.0f);
    EXPECT_EQ(r.header.substr(0, 11), "Cake trials");
    // D = AB, blocks from AC; the first case is run 8 (+ + + +), block 2.
    ASSERT_EQ(r.rows.size(), 8u);
    EXPECT_EQ(r.rows[0], (std::vector<float>{2, 1, 1, 1, 1, -9999, -9999}));
    EXPECT_EQ(r.rows[7], (std::vector<float>{2, -1, -1, -1, 1, -9999, -9999}));
    EXPECT_EQ(r.rows[1], (std::vector<float>{1, -1, 1, 1, -1, -9999, -9999}));  // run 7
    EXPECT_TRUE(no_work_files());
}

TEST_F(Saving, NumbersModeNamesFactorsFromTenOnFactr) {
    start("<Enter><Enter>");
    load(2, 10, std::vector<double>(128, 0.0));
    design_spec().factors = 10;
    design_spec().runs = 128;
    design_spec().blocks = 2;
    ASSERT_EQ(save(kFamilyTwoLevel, 0, 0), 0);
    const ReadBack r = read_back("DESIGN.QRX");
    ASSERT_EQ(r.variables, 11);
    EXPECT_EQ(r.names[9], "Factor_9");
    EXPECT_EQ(r.names[10], "Factr_10");
    EXPECT_EQ(r.cases, 128);
}

TEST_F(Saving, LatinSquareIsWrittenOncePerReplication) {
    start("<Enter><Enter>3<Enter>");
    LatinSquareCounts& latin = latin_square_counts();
    latin.factors = 3;
    latin.runs = 9;
    TwoLevelWork& w = twolevel_work();
    const int square[3][3] = {{1, 2, 3}, {2, 3, 1}, {3, 1, 2}};
    for (int r = 0; r < 9; ++r) {
        w.matrix[0][r] = int8_t(r / 3 + 1);
        w.matrix[1][r] = int8_t(r % 3 + 1);
        w.matrix[2][r] = int8_t(square[r / 3][r % 3]);
        w.run_order[r] = int16_t(r + 1);
    }
    ASSERT_EQ(save(kFamilyLatin, 1, 0), 0);
    EXPECT_EQ(latin.replications, 3);
    const ReadBack r = read_back("DESIGN.QRX");
    ASSERT_EQ(r.cases, 27);
    EXPECT_EQ(r.names, (std::vector<std::string>{"Factor_A", "Factor_B", "Factor_C"}));
    EXPECT_EQ(r.rows[9], r.rows[0]);
    EXPECT_EQ(r.rows[26], (std::vector<float>{3, 3, 2}));
}

TEST_F(Saving, OrthogonalArrayColumnsFrom27OnAreFactrAA) {
    start("<Enter><Enter>");
    OrthogonalArrayCatalog& catalog = orthogonal_array_catalog();
    catalog.factors = 31;
    catalog.runs = 32;
    ArrayDesignMatrix& m = array_design_matrix();
    for (int r = 0; r < 32; ++r) {
        m.run_order[r] = uint8_t(r + 1);
        for (int c = 0; c < 31; ++c) m.levels[c][r] = uint8_t(1 + ((r >> (c % 5)) & 1));
    }
    ASSERT_EQ(save(kFamilyRobust, 1, 0), 0);
    const ReadBack r = read_back("DESIGN.QRX");
    ASSERT_EQ(r.variables, 31);
    EXPECT_EQ(r.names[25], "Factor_Z");
    EXPECT_EQ(r.names[26], "Factr_AA");
    EXPECT_EQ(r.names[30], "Factr_AE");
    EXPECT_EQ(r.rows[1][0], 2.0f);
}

TEST_F(Saving, SecondOrderSurfaceDesignKeepsItsBlockVariable) {
    start("<Enter><Enter>");
    DesignSpec& s = design_spec();
    s.factors = 2;
    s.runs = 4;
    s.blocks = 1;
    s.rsm_order = 2;
    RsmDesignMatrix& m = rsm_design_matrix();
    const float levels[4][2] = {{-1, -1}, {1, 1}, {-1.414f, 0}, {0, 0}};
    for (int r = 0; r < 4; ++r) {
        m.run_order[r] = int16_t(r + 1);
        m.block[r] = uint8_t(r < 2 ? 1 : 2);
        m.levels[1][r] = levels[r][0];
        m.levels[2][r] = levels[r][1];
    }
    ASSERT_EQ(save(kFamilyResponseSurface, 1, 0), 0);
    const ReadBack r = read_back("DESIGN.QRX");
    EXPECT_EQ(r.names, (std::vector<std::string>{"   Block", "Factor_A", "Factor_B"}));
    EXPECT_EQ(r.formats[1], 0x0408);
    EXPECT_EQ(r.rows[2], (std::vector<float>{2, -1.414f, 0}));
}

TEST_F(Saving, EscAtTheFileNameWritesNothing) {
    start("<Esc>");
    load(1, 3, std::vector<double>(8, 0.0));
    EXPECT_EQ(save(kFamilyTwoLevel, 1, 0), 1);
    EXPECT_FALSE(exists("DESIGN.QRX"));
}

TEST_F(Saving, TheOpenDataFileIsNotOverwritten) {
    // A design file saved first becomes the open data file on unit 3; its name is then
    // refused in the name field, and Esc leaves.
    start("<Enter><Enter><Enter><Esc>");
    load(1, 3, std::vector<double>(8, 0.0));
    design_spec().factors = 3;
    design_spec().runs = 8;
    ASSERT_EQ(save(kFamilyTwoLevel, 1, 0), 0);
    const std::string before = testing_support::read_file(path("DESIGN.QRX"));
    char name40[40];
    std::memset(name40, ' ', 40);
    std::memcpy(name40, "DESIGN.QRX", 10);
    ASSERT_EQ(open_unit(3, name40), 0);
    std::memcpy(session_block().data_file_name, name40, 40);
    EXPECT_EQ(save(kFamilyTwoLevel, 1, 2), 1);
    EXPECT_EQ(port_.notices, std::vector<Notice>{Notice::kDoNotOverwrite});
    EXPECT_EQ(testing_support::read_file(path("DESIGN.QRX")), before);
    EXPECT_TRUE(no_work_files());
}

TEST_F(Saving, ATargetThatCannotBeReplacedKeepsItsContents) {
    start("<Enter><Enter>y");
    testing_support::write_file(path("DESIGN.QRX"), "old contents");
    ASSERT_EQ(::chmod(path("DESIGN.QRX").c_str(), 0444), 0);
    load(1, 3, std::vector<double>(8, 0.0));
    design_spec().factors = 3;
    design_spec().runs = 8;
    EXPECT_EQ(save(kFamilyTwoLevel, 1, 0), 1);
    EXPECT_EQ(port_.notices, std::vector<Notice>{Notice::kFileOperationError});
    EXPECT_EQ(testing_support::read_file(path("DESIGN.QRX")), "old contents");
    EXPECT_TRUE(no_work_files());
}

// A disk that fails the save: one that takes the header but not the cases (the file size
// limit stands for it) says it is full; a commit or close that fails is a failed file
// operation. No file is left and the old one stays.
TEST_F(Saving, ASaveThatTheDiskFailsLeavesNoFileAndTheOldOneStays) {
    // Each save: its name, its header, yes to overwrite; the failed commit is put to the
    // critical-error box first (f for Fail).
    start("<Enter><Enter>y" "<Enter><Enter>yf" "<Enter><Enter>y");
    const Notice told[] = {Notice::kDiskFull, Notice::kFileOperationError, Notice::kFileOperationError};
    int k = 0;
    for (const testing_support::DiskFault& f : testing_support::disk_faults(1024, "/~q")) {
        testing_support::write_file(path("DESIGN.QRX"), "old contents");
        load(1, 7, std::vector<double>(64, 0.0));
        design_spec().factors = 7;
        design_spec().runs = 64;
        port_.notices.clear();
        int result = 0;
        {
            const auto fault = f.begin();
            result = save(kFamilyTwoLevel, 1, 3);
        }
        EXPECT_EQ(result, 1) << f.what;
        EXPECT_EQ(port_.notices, std::vector<Notice>{told[k++]}) << f.what;
        EXPECT_EQ(testing_support::read_file(path("DESIGN.QRX")), "old contents") << f.what;
        EXPECT_TRUE(no_work_files()) << f.what;
    }
}

}  // namespace

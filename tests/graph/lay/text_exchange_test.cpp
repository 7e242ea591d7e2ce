// Text import and export from the data screen: the file as it is written, a round trip
// into other plots, the values placed behind the data, and files that are refused whole
// (numbers that are not, more points than the point buffer holds, nothing at all).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

#include <cstring>
#include <filesystem>

#include "host/environment.h"
#include "tests/graph/lay/lay_chart.h"
#include "tests/modlib/support/write_faults.h"

namespace lay_test {
namespace {

bool same_bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class TextExchange : public LayoutEditor {
protected:
    void SetUp() override {
        LayoutEditor::SetUp();
        set_points(0, {{1, 3.2f}, {2, 2.9999998f}, {3, -0.5f}});
        set_points(1, {{10, 100}, {20, 200}});
        for (int i = 2; i < modlib::kPlotCount; ++i) set_points(i, {});
    }
    // The dialog's keys: the name, then the range of plots.
    static std::string dialog(const char* key, const char* name, int from, int to) {
        return std::string(key) + name + "<Down>" + std::to_string(from) + "<Down>" + std::to_string(to) + "<Enter>";
    }
    LayRun data(const std::string& keys) {
        context().data_field = 82;
        return run(keys, 10);
    }
    std::string read(const std::string& name) { return testing_support::read_file(file(name)); }
    void write(const std::string& name, const std::string& text) { testing_support::write_file(file(name), text); }
};

TEST_F(TextExchange, ExportWritesTheRowsOfTheRangeWithTheValuesThePointsHave) {
    LayRun r = data(dialog("<C-e>", "pts", 0, 1) + "<Esc>");
    ASSERT_EQ(r.exit_code, 0);
    EXPECT_EQ(read("pts.dat"),
              "   1   3.2   10   100\r\n"
              "   2   2.9999998   20   200\r\n"
              "   3   -0.5        -9999.000         -9999.000 \r\n");
    EXPECT_EQ(context().state, 3);
}

TEST_F(TextExchange, AnExportedFileImportsIntoOtherPlotsBitForBit) {
    data(dialog("<C-e>", "pts", 0, 1) + dialog("<C-i>", "pts", 2, 3) + "<Esc>");
    ASSERT_EQ(points_of(2).size(), 3u);
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_TRUE(same_bits(points_of(2)[k].first, points_of(0)[k].first)) << k;
        EXPECT_TRUE(same_bits(points_of(2)[k].second, points_of(0)[k].second)) << k;
    }
    ASSERT_EQ(points_of(3).size(), 3u);
    EXPECT_EQ(points_of(3)[1], (std::pair<float, float>{20, 200}));
    EXPECT_TRUE(modlib::is_missing_real(points_of(3)[2].first));
    EXPECT_EQ(plot(2).supplied_points, 3);
    EXPECT_EQ(plot(3).supplied_points, 2);
}

TEST_F(TextExchange, ImportedPairsGoRoundTheRangeBehindItsLongestData) {
    set_points(2, {{1, 1}, {2, 2}, {3, 3}});
    set_points(3, {{9, 9}});
    write("more.dat", "7, 70, 8, 80\r\n6,60\r\n5");
    data(dialog("<C-i>", "more", 2, 3) + "<Esc>");
    // Pairs in turn from index 3, the largest defined count of the range: (7, 70) and
    // (6, 60) to plot 2, (8, 80) and (5, missing) to plot 3.
    ASSERT_EQ(points_of(2).size(), 5u);
    EXPECT_EQ(points_of(2)[3], (std::pair<float, float>{7, 70}));
    EXPECT_EQ(points_of(2)[4], (std::pair<float, float>{6, 60}));
    ASSERT_EQ(points_of(3).size(), 5u);
    EXPECT_EQ(points_of(3)[0], (std::pair<float, float>{9, 9}));
    EXPECT_TRUE(modlib::is_missing_real(points_of(3)[1].first));
    EXPECT_EQ(points_of(3)[3], (std::pair<float, float>{8, 80}));
    EXPECT_EQ(points_of(3)[4].first, 5);
    EXPECT_TRUE(modlib::is_missing_real(points_of(3)[4].second));
    EXPECT_EQ(plot(3).supplied_points, 2);
}

TEST_F(TextExchange, ALongImportTakesBlocksOfTheBuffer) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += std::to_string(i) + " " + std::to_string(i * i) + "\n";
    write("long.dat", text);
    const int free_before = point_bytes_free();
    LayRun r = data(dialog("<C-i>", "long", 4, 4) + "<Esc>");
    ASSERT_EQ(r.exit_code, 0);
    ASSERT_EQ(points_of(4).size(), 40u);
    EXPECT_EQ(points_of(4)[39], (std::pair<float, float>{39, 1521}));
    EXPECT_EQ(plot(4).stored_points, 40);                       // 10 of its own and two blocks
    EXPECT_EQ(point_bytes_free(), free_before - 2 * 128);
}

TEST_F(TextExchange, ALineThatIsNotNumbersIsNamedAndNothingIsImported) {
    write("bad.dat", "1 2\r\n3 4\r\n5 six\r\n7 8\r\n");
    LayRun r = data(dialog("<C-i>", "bad", 2, 2) + "<Enter><Esc>");
    ASSERT_EQ(r.exit_code, 0);
    bool named = false;
    for (const Screen& s : r.screens)
        named = named || row_of(s, 11).find("║  Line 3 of bad.dat is not a list of numbers.  ║") != std::string::npos;
    EXPECT_TRUE(named);
    EXPECT_EQ(plot(2).defined_points, 0);
    EXPECT_EQ(points_of(0).size(), 3u);
}

TEST_F(TextExchange, AFileWithNoNumbersImportsNothing) {
    write("empty.dat", "\r\n   \r\n");
    LayRun r = data(dialog("<C-i>", "empty", 2, 2) + "<Enter><Esc>");
    ASSERT_EQ(r.exit_code, 0);
    bool named = false;
    for (const Screen& s : r.screens)
        named = named || row_of(s, 11).find("║  empty.dat holds no numbers.  ║") != std::string::npos;
    EXPECT_TRUE(named);
    EXPECT_EQ(plot(2).defined_points, 0);
    EXPECT_EQ(plot(2).stored_points, 10);
}

TEST_F(TextExchange, MorePointsThanTheBufferHoldsAreRefusedWhole) {
    std::string text;
    for (int i = 0; i < 500; ++i) text += "1 2\n";   // 490 points past the plot's own 10
    write("huge.dat", text);
    const int free_before = point_bytes_free();
    LayRun r = data(dialog("<C-i>", "huge", 2, 2));
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(context().error_code, 229);
    EXPECT_EQ(plot(2).defined_points, 0);
    EXPECT_EQ(plot(2).stored_points, 10);
    EXPECT_EQ(point_bytes_free(), free_before);
    EXPECT_EQ(points_of(0).size(), 3u);
}

TEST_F(TextExchange, ARangeOutsideThePlotsIsError226) {
    write("ok.dat", "1 2\n");
    struct Case {
        int from, to;
    };
    context().plot_count = 5;
    for (const Case& c : {Case{3, 1}, Case{2, 7}}) {
        context().error_code = 0;
        LayRun r = data(dialog("<C-i>", "ok", c.from, c.to));
        EXPECT_EQ(r.exit_code, 1) << c.from << "-" << c.to;
        EXPECT_EQ(context().error_code, 226);
        r = data(dialog("<C-e>", "out", c.from, c.to));
        EXPECT_EQ(r.exit_code, 1);
        EXPECT_EQ(context().error_code, 226);
    }
    EXPECT_EQ(plot(2).defined_points, 0);
}

TEST_F(TextExchange, AFileThatCannotBeReadIsError227) {
    ASSERT_EQ(mkdir(file("dir.dat").c_str(), 0755), 0);
    LayRun r = data(dialog("<C-i>", "dir", 2, 2));
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(context().error_code, 227);
}

// An export that the disk does not take whole (full, a failed commit or close) is error 227;
// the old file stays and no temporary file is left.
TEST_F(TextExchange, AnExportThatTheDiskFailsIsError227AndLeavesTheOldFile) {
    for (const testing_support::DiskFault& f : testing_support::disk_faults(0, "/~q")) {
        write("pts.dat", "old points\r\n");
        for (const std::string& e : f.child_environment) host::env_put(e.c_str());
        LayRun r = data(dialog("<C-e>", "pts", 0, 1) + "<Enter>");  // the old file named again: over it
        for (const char* name : {"LD_PRELOAD", "QRX_TEST_IO_FAULT"}) host::env_remove(name);
        EXPECT_EQ(r.exit_code, 1) << f.what;
        EXPECT_EQ(context().error_code, 227) << f.what;
        EXPECT_EQ(read("pts.dat"), "old points\r\n") << f.what;
        EXPECT_TRUE(testing_support::temporary_files(file("")).empty()) << f.what;
    }
}

TEST_F(TextExchange, PlotsWithoutValuesAreError228) {
    LayRun r = data(dialog("<C-e>", "none", 2, 5));
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_EQ(context().error_code, 228);
    EXPECT_FALSE(std::filesystem::exists(file("none.dat")));
}

TEST_F(TextExchange, F1ListsTheTextFilesForTheName) {
    write("alpha.dat", "1 2\n");
    write("beta.txt", "3 4\n");
    const utimbuf when{1709649000, 1709649000};   // 2024-03-05 14:30 UTC
    ASSERT_EQ(utime(file("alpha.dat").c_str(), &when), 0);
    LayRun r = data("<C-i><F1><Enter><Down>6<Down>6<Enter><Esc>");
    ASSERT_EQ(r.exit_code, 0);
    expect_screen(r.screens.at(2), "import_list.txt");
    ASSERT_EQ(points_of(6).size(), 1u);
    EXPECT_EQ(points_of(6)[0], (std::pair<float, float>{1, 2}));
}

TEST_F(TextExchange, F9ExplainsTheExchange) {
    LayRun r = data("<C-e><F9><Esc><Esc><Esc>");
    expect_screen(r.screens.at(2), "exchange_help.txt");
}

TEST_F(TextExchange, EscInTheDialogDoesNothing) {
    LayRun r = data("<C-e>x<Esc><Esc><Esc>");
    EXPECT_EQ(r.exit_code, 0);
    EXPECT_FALSE(std::filesystem::exists(file("x.dat")));
}

}  // namespace
}  // namespace lay_test

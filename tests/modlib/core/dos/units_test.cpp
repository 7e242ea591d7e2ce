#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "host/programs.h"
#include "modlib/core/dos/dos_layer.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/session/session_block.h"
#include "tests/modlib/support/recording_port.h"

namespace fs = std::filesystem;

namespace {

// Each test runs in a fresh temporary directory with a user port that records notices and
// tones.
class Units : public ::testing::Test {
protected:
    void SetUp() override {
        char templ[] = "/tmp/qrx-units-XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        dir_ = templ;
        ASSERT_EQ(chdir(dir_.c_str()), 0);
    }
    void TearDown() override {
        modlib::close_all_units();
        fs::remove_all(dir_);
    }
    testing_support::RecordingPort port_;
    static std::string field(const std::string& name) {
        std::string f(40, ' ');
        f.replace(0, name.size(), name);
        return f;
    }
    std::string dir_;
};

TEST_F(Units, WritesGoInPiecesOf32000AndAReadInOne) {
    auto& t = modlib::unit_table();
    ASSERT_EQ(modlib::create_unit(2, field("BIG.DAT").c_str()), 0);
    std::vector<uint8_t> data(70000);
    for (size_t i = 0; i < data.size(); ++i) data[i] = uint8_t(i * 7);
    uint32_t before = modlib::dos_transfer_calls();
    t.transfer_count = 70000;
    ASSERT_EQ(modlib::write_unit(2, data.data()), 0);
    EXPECT_EQ(modlib::dos_transfer_calls() - before, 3u);  // 32,000 + 32,000 + 6,000
    EXPECT_EQ(t.position[1], 70000);
    EXPECT_EQ(fs::file_size(dir_ + "/BIG.DAT"), 70000u);

    std::vector<uint8_t> back(70000);
    t.position[1] = 0;
    before = modlib::dos_transfer_calls();
    ASSERT_EQ(modlib::read_unit(2, back.data()), 0);
    EXPECT_EQ(modlib::dos_transfer_calls() - before, 1u);  // one positioned read
    EXPECT_EQ(back, data);
    EXPECT_EQ(t.position[1], 70000);
}

TEST_F(Units, NegativeCountMovesItsAbsoluteValue) {
    auto& t = modlib::unit_table();
    ASSERT_EQ(modlib::create_unit(5, field("N.DAT").c_str()), 0);
    t.transfer_count = -4;
    ASSERT_EQ(modlib::write_unit(5, "abcd"), 0);
    EXPECT_EQ(fs::file_size(dir_ + "/N.DAT"), 4u);
}

TEST_F(Units, WriteOfZeroBytesCutsTheFile) {
    auto& t = modlib::unit_table();
    ASSERT_EQ(modlib::create_unit(2, field("CUT.DAT").c_str()), 0);
    t.transfer_count = 10;
    ASSERT_EQ(modlib::write_unit(2, "0123456789"), 0);
    t.position[1] = 4;
    t.transfer_count = 0;
    ASSERT_EQ(modlib::write_unit(2, ""), 0);
    EXPECT_EQ(fs::file_size(dir_ + "/CUT.DAT"), 4u);
}

TEST_F(Units, ReadPastTheEndFailsWithNotice5AndKeepsThePosition) {
    auto& t = modlib::unit_table();
    { std::ofstream(dir_ + "/SHORT.DAT") << "xyz"; }
    ASSERT_EQ(modlib::open_unit(3, field("SHORT.DAT").c_str()), 0);
    t.position[2] = 3;
    t.transfer_count = 1;
    char byte = 0;
    EXPECT_EQ(modlib::read_unit(3, &byte), 1);
    EXPECT_EQ(t.position[2], 3);
    EXPECT_EQ(port_.notices, std::vector<int>{5});
    EXPECT_EQ(port_.beeps, 1);
    EXPECT_EQ(modlib::dos_error_word(), 0);
}

TEST_F(Units, ConfirmedBreakEndsAReadSilently) {
    auto& t = modlib::unit_table();
    { std::ofstream(dir_ + "/B.DAT") << "xyz"; }
    ASSERT_EQ(modlib::open_unit(3, field("B.DAT").c_str()), 0);
    port_.break_answer = 1;
    t.transfer_count = 2;
    char buffer[2];
    EXPECT_EQ(modlib::read_unit(3, buffer), 1);
    EXPECT_TRUE(port_.notices.empty());
}

TEST_F(Units, OpenAndCloseResults) {
    auto& t = modlib::unit_table();
    EXPECT_EQ(modlib::open_unit(3, field("MISSING.QRX").c_str()), 1);
    EXPECT_EQ(t.handle[2], -1);
    EXPECT_EQ(modlib::dos_error_word(), 2);
    EXPECT_EQ(modlib::close_unit(3), -1);  // already closed
    EXPECT_EQ(modlib::close_unit(0), 1);
    EXPECT_EQ(modlib::close_unit(10), 1);
    EXPECT_EQ(modlib::unit_number_invalid(9), 0);
    EXPECT_EQ(modlib::unit_number_invalid(-1), 1);
    { std::ofstream(dir_ + "/data.qrx") << "x"; }
    EXPECT_EQ(modlib::open_unit(3, field("  DATA.QRX").c_str()), 0);  // trimmed, any case
    EXPECT_GE(t.handle[2], 0);
    EXPECT_EQ(modlib::close_unit(3), 0);
}

TEST_F(Units, HandleTransfersTreatCountsBelowOneAsDone) {
    EXPECT_EQ(modlib::read_handle_at(-1, 0, 0, 0), 0);
    EXPECT_EQ(modlib::write_handle_at(-1, 0, 0, -5), 0);
}

struct WorkFileCase {
    int16_t setting;
    const char* data_file;
    const char* work_directory;
    const char* expected;
};

TEST_F(Units, WorkFilesAreNamedAfterTheUnitInTheConfiguredPlace) {
    fs::create_directories(dir_ + "/WORK");
    fs::create_directories(dir_ + "/DATA");
    const WorkFileCase cases[] = {
        {2, "", "WORK\\", "WORK/~qrx.4"},
        {1, "DATA\\X.QRX", "", "DATA/~qrx.4"},
        {3, "DATA\\X.QRX", "WORK\\", "~qrx.4"},
    };
    auto& s = modlib::session_block();
    for (const auto& c : cases) {
        std::memset(s.data_file_name, ' ', 40);
        std::memcpy(s.data_file_name, c.data_file, std::strlen(c.data_file));
        std::memset(s.work_directory, ' ', 10);
        std::memcpy(s.work_directory, c.work_directory, std::strlen(c.work_directory));
        s.work_file_setting = c.setting;
        ASSERT_EQ(modlib::make_work_file(4, 95000), 0) << c.expected;
        EXPECT_EQ(fs::file_size(dir_ + "/" + c.expected), 95001u) << c.expected;
        EXPECT_EQ(modlib::unit_table().position[3], 0);
        modlib::close_all_units();  // deletes the work file of unit 4
        EXPECT_FALSE(fs::exists(dir_ + "/" + c.expected)) << c.expected;
    }
}

TEST_F(Units, WorkFileInAMissingDirectoryFailsWithNotice13) {
    auto& s = modlib::session_block();
    std::memset(s.work_directory, ' ', 10);
    std::memcpy(s.work_directory, "NONE\\", 5);
    s.work_file_setting = 2;
    EXPECT_EQ(modlib::make_work_file(2, 10), 1);
    EXPECT_EQ(port_.notices, std::vector<int>{13});
    EXPECT_EQ(modlib::dos_error_word(), -1);
}

TEST_F(Units, WorkFileNameLongerThanItsSlotIsRefused) {
    auto& s = modlib::session_block();
    std::string long_dir = std::string(36, 'D') + "\\";  // 37 + 6 > 40
    std::memcpy(s.data_file_name, (long_dir + "ABC").c_str(), 40);
    s.work_file_setting = 1;
    EXPECT_EQ(modlib::make_work_file(2, 10), 1);
    EXPECT_EQ(port_.notices, std::vector<int>{13});
}

TEST_F(Units, CheckedWriteAfterABreakTerminatesTheOutput) {
    auto& t = modlib::unit_table();
    ASSERT_EQ(modlib::create_unit(6, field("REPORT.TXT").c_str()), 0);
    port_.break_answer = 1;
    t.transfer_count = 5;
    EXPECT_EQ(modlib::write_unit_checked(6, "lines"), 1);
    EXPECT_EQ(modlib::output_stopped(), 1);
    modlib::close_unit(6);
    std::ifstream in(dir_ + "/REPORT.TXT", std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "\r\nTerminated by user");
}

TEST_F(Units, CheckedWriteRetriesOnTheRedirectedOutput) {
    auto& t = modlib::unit_table();
    // Unit 7 is not open: the first write fails and the recovery redirects to unit 6.
    ASSERT_EQ(modlib::create_unit(6, field("OUT.TXT").c_str()), 0);
    port_.on_output_failure = [](int& unit) {
        unit = 6;
        return 0;
    };
    t.transfer_count = 3;
    EXPECT_EQ(modlib::write_unit_checked(7, "abc"), 0);
    EXPECT_EQ(t.position[5], 3);
    port_.on_output_failure = nullptr;
    EXPECT_EQ(modlib::write_unit_checked(7, "abc"), 1);  // given up
}

// ---- Read-ahead ----

// A file of `n` bytes, byte i being i mod 251, on unit 3.
class ReadAhead : public Units {
protected:
    void open_file(size_t n) {
        std::string bytes(n, '\0');
        for (size_t i = 0; i < n; ++i) bytes[i] = char(i % 251);
        std::ofstream(dir_ + "/D.DAT", std::ios::binary) << bytes;
        ASSERT_EQ(modlib::open_unit(3, field("D.DAT").c_str()), 0);
    }
    // Reads `count` bytes at the position; the bytes read.
    std::string read_at(int32_t position, int32_t count) {
        std::string out(size_t(count), '\0');
        EXPECT_EQ(modlib::read_unit_at(3, position, out.data(), count), 0);
        return out;
    }
    static std::string expected(int32_t position, int32_t count) {
        std::string out;
        for (int32_t i = 0; i < count; ++i) out += char((position + i) % 251);
        return out;
    }
    void overwrite_byte(long at, char value) {
        std::fstream f(dir_ + "/D.DAT", std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(at);
        f.put(value);
    }
};

TEST_F(ReadAhead, ASequentialPassReadsAFewLargePieces) {
    constexpr int32_t kSize = 240000;
    open_file(kSize);
    const uint32_t before = modlib::dos_transfer_calls();
    for (int32_t at = 0; at + 40 <= kSize; at += 40) ASSERT_EQ(read_at(at, 40), expected(at, 40));
    // 240,000 bytes in pieces of 131,072: two reads, not 6,000.
    EXPECT_EQ(modlib::dos_transfer_calls() - before, 2u);
}

TEST_F(ReadAhead, ReadsAcrossThePieceEdgeAndBackwardsAreRight) {
    open_file(400000);
    EXPECT_EQ(read_at(131066, 20), expected(131066, 20));  // over the end of a piece
    EXPECT_EQ(read_at(10, 20), expected(10, 20));          // before it
    EXPECT_EQ(read_at(300003, 20), expected(300003, 20));  // a piece that starts off a line
    EXPECT_EQ(read_at(300023, 20), expected(300023, 20));  // and the bytes behind it
    // Past the end of the file: a failed read with the tone and the notice.
    std::string tail(30, '\0');
    EXPECT_NE(modlib::read_unit_at(3, 399990, tail.data(), 30), 0);
}

TEST_F(ReadAhead, AWriteThroughAnyUnitIsSeen) {
    open_file(1000);
    EXPECT_EQ(read_at(100, 1), expected(100, 1));
    // The same file through another unit.
    ASSERT_EQ(modlib::open_unit(5, field("D.DAT").c_str()), 0);
    ASSERT_EQ(modlib::write_unit_at(5, 100, "Z", 1), 0);
    EXPECT_EQ(read_at(100, 1), "Z");
    // And through the unit itself.
    ASSERT_EQ(modlib::write_unit_at(3, 101, "Y", 1), 0);
    EXPECT_EQ(read_at(100, 2), "ZY");
}

TEST_F(ReadAhead, AChangeBehindTheModulesBackIsSeenAtTheNextPassOrAfterAProgram) {
    open_file(1000);
    modlib::session_block().data_unit = 3;
    modlib::unit_table().start_position[2] = 0;
    EXPECT_EQ(read_at(500, 1), expected(500, 1));
    overwrite_byte(500, 'Q');
    // A new pass starts at the rewind.
    modlib::rewind_data_unit();
    EXPECT_EQ(read_at(500, 1), "Q");
    // A program the module ran (an editor, a typed command) changed the file meanwhile.
    ASSERT_TRUE(host::run_program("/bin/sh", {"sh", "-c", "printf W | dd of=D.DAT bs=1 seek=500 conv=notrunc 2>/dev/null"}).exited_with(0));
    EXPECT_EQ(read_at(500, 1), "W");
    // One that left it alone costs no new read.
    ASSERT_TRUE(host::run_program("/bin/true", {"true"}).exited_with(0));
    const uint32_t before = modlib::dos_transfer_calls();
    EXPECT_EQ(read_at(501, 1), expected(501, 1));
    EXPECT_EQ(modlib::dos_transfer_calls(), before);
}

TEST_F(ReadAhead, AReopenedUnitReadsTheNewFile) {
    open_file(1000);
    EXPECT_EQ(read_at(0, 4), expected(0, 4));
    modlib::close_unit(3);
    std::ofstream(dir_ + "/D.DAT", std::ios::binary) << "new!";
    ASSERT_EQ(modlib::open_unit(3, field("D.DAT").c_str()), 0);
    EXPECT_EQ(read_at(0, 4), "new!");
}

}  // namespace

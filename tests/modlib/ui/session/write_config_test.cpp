// Writing "conf_qrx" at the end of a session, every way out of a module, and writes that
// fail without touching the old file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "host/interrupts.h"
#include "host/video.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/dos/units.h"
#include "modlib/ui/screen/key_reader.h"
#include "modlib/core/session/break_hook.h"
#include "modlib/ui/session/config_file.h"
#include "modlib/ui/session/session.h"
#include "modlib/core/session/session_block.h"
#include "tests/modlib/support/write_faults.h"
#include "tests/modlib/ui/session/session_fixture.h"

namespace fs = std::filesystem;
using namespace session_test;

namespace {

// Line 5 after a normal end of the design module read from the full file: data-file status
// settled to 2, keep screen written as 0, last module 23.
const std::string kFullLine5After23 =
    "    2    2    2    3    4    3    1    0    2    0  348 6425   23    1         ";

class WriteConfig : public Session {
protected:
    void SetUp() override {
        Session::SetUp();
        fs::create_directory(path("DATA"));
        fs::create_directory(path("WORK"));
        std::string head = "QRX ";
        int32_t type = -9876;
        head.append(reinterpret_cast<const char*>(&type), 4);
        head.append(16, '\0');
        write_file(path("PLANT.QRX"), head);
        write_file(path("REPORT.TXT"), std::string(2000, 'r'));
        write_file(path("MACRO.KEY"), std::string(100, 'k'));
    }
    void start_with_full_file() {
        write_file(path("conf_qrx"), config_text(kFullLines));
        ASSERT_EQ(start(), 0);
    }
    std::vector<std::string> written() const { return split_lines(read_file(path("conf_qrx"))); }
};

TEST_F(WriteConfig, NormalEndRewritesEveryLineWithTheModuleNumber) {
    start_with_full_file();
    end(23);
    auto lines = written();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], kFullLines[0]);
    EXPECT_EQ(lines[1], kFullLines[1]);
    EXPECT_EQ(lines[2], kFullLines[2]);
    // The module list as read: count 3, numbers clamped to 1..32.
    EXPECT_EQ(lines[3], field("SEL.QRX", 57) + " 32132 1" + std::string(14, ' '));
    EXPECT_EQ(lines[4], kFullLine5After23);
    EXPECT_EQ(lines[5], kFullLines[5]);
    EXPECT_EQ(lines[6], kFullLines[6]);
    EXPECT_EQ(lines[7], kFullLines[7]);
    EXPECT_TRUE(testing_support::temporary_files(folder_.path()).empty());
}

TEST_F(WriteConfig, AMonochromeScreenMapsTheColoursForTheRunAndWritesTheConfiguredOnes) {
    ::setenv("NO_COLOR", "1", 1);
    start_with_full_file();
    const uint8_t mapped[7] = {15, 15, 15, 15, 15, 112, 7};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(modlib::session_block().colours.attributes[i], mapped[i]);
    end(23);
    EXPECT_EQ(written().at(5), kFullLines[5]);
}

TEST_F(WriteConfig, AMonochromeRunWithoutAFileWritesTheColourDefaults) {
    ::setenv("QRX_MONO", "1", 1);
    ASSERT_EQ(start(), 1);
    end(23);
    EXPECT_EQ(written().at(5).substr(10, 28), " 112 121 116 127  23   7   7");
}

// 43 rows asked for on a terminal that shows 50: the run uses 50, the file keeps 43.
TEST_F(WriteConfig, TheRowCountTheTerminalGaveIsNotWrittenOverTheConfiguredOne) {
    auto lines = kFullLines;
    lines[4].replace(55, 5, "11051");  // 43 | 43 << 8
    write_file(path("conf_qrx"), config_text(lines));
    ASSERT_EQ(start(), 0);
    EXPECT_EQ(modlib::session_block().screen_rows, 50);
    end(23);
    EXPECT_EQ(written().at(4).substr(55, 5), "11051");
}

TEST_F(WriteConfig, EndAfterMissingFileWritesTheDefaults) {
    ASSERT_EQ(start(), 1);
    end(23);
    auto lines = written();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], std::string(79, ' '));
    EXPECT_EQ(lines[3], std::string(58, ' ') + "0" + std::string(20, ' '));
    EXPECT_EQ(lines[4],
              "    1    1    1    2    0    1    0    0    0    0  555 6425   23    0         ");
    EXPECT_EQ(lines[5],
              "           112 121 116 127  23   7   7   79    1    1 3085    2   60 0 0 0     ");
}

TEST_F(WriteConfig, EveryLineIs81BytesEndingInCrLf) {
    start_with_full_file();
    modlib::write_config();
    std::string bytes = read_file(path("conf_qrx"));
    ASSERT_EQ(bytes.size(), 8u * 81u);
    for (size_t at = 0; at < bytes.size(); at += 81) {
        EXPECT_EQ(bytes.substr(at + 79, 2), "\r\n") << at / 81 + 1;
        EXPECT_EQ(bytes.substr(at, 79).find_first_of(std::string("\r\n\0", 3)), std::string::npos);
    }
}

TEST_F(WriteConfig, NulsAreWrittenAsBlanksAndFourLinesUsedAsFive) {
    start_with_full_file();
    auto& b = modlib::session_block();
    std::memcpy(b.job_header, "RUN\0\0\0 7", 8);
    modlib::output_device().lines_used = 4;
    modlib::write_config();
    auto lines = written();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0].substr(0, 10), "RUN    7NT");
    EXPECT_EQ(lines[5].substr(43, 5), "    5");
}

TEST_F(WriteConfig, KeystrokeFlagsFollowThePlaybackAndRecordingState) {
    start_with_full_file();
    auto& m = modlib::macro_state();
    m.playing = 1;
    m.recording = 1;  // recording wins
    modlib::write_config();
    auto lines = written();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[4].substr(65, 5), "    2");
    m.playing = 0;
    m.recording = 0;
    modlib::write_config();
    lines = written();
    ASSERT_EQ(lines.size(), 7u);  // no macro line
    EXPECT_EQ(lines[4].substr(65, 5), "    0");
}

TEST_F(WriteConfig, CommentOpenInARecordingIsClosedBeforeItsPositionIsWritten) {
    start_with_full_file();  // MACRO.KEY open on unit 9 at byte 16
    auto& m = modlib::macro_state();
    m.playing = 0;
    m.recording = 1;
    m.comment_mode = 1;
    modlib::write_config();
    auto lines = written();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[4].substr(65, 5), "    2");
    EXPECT_EQ(lines[7].substr(0, 50), field("MACRO.KEY", 40) + "        17");
    EXPECT_EQ(m.comment_mode, 0);
    EXPECT_EQ(read_file(path("MACRO.KEY")).substr(15, 3), "k}k");
}

TEST_F(WriteConfig, WeightVariableComesFromTheWeighting) {
    start_with_full_file();  // weight variable 4
    modlib::weight_state().on = 0;
    modlib::write_config();
    EXPECT_EQ(written()[4].substr(20, 5), "    0");
    modlib::weight_state().on = 1;
    modlib::weight_state().variable = 2;  // as the weight dialog leaves it
    modlib::write_config();
    EXPECT_EQ(written()[4].substr(20, 5), "    2");
}

TEST_F(WriteConfig, KeepScreenLeavesTheScreenAndIsWrittenAsZero) {
    start_with_full_file();  // keep screen 1
    host::video_memory()[0] = 'Z';
    end(23);
    EXPECT_EQ(host::video_memory()[0], 'Z');
    EXPECT_EQ(written()[4].substr(45, 5), "    0");
}

TEST_F(WriteConfig, WithoutKeepScreenTheScreenIsCleared) {
    ASSERT_EQ(start(), 1);
    host::video_memory()[0] = 'Z';
    host::video_memory()[1] = 0x1F;
    end(23);
    // Video memory is shared with the ended child.
    EXPECT_EQ(host::video_memory()[0], ' ');
    EXPECT_EQ(host::video_memory()[1], 0x07);
}

TEST_F(WriteConfig, EndRestoresBreakFlagAndCursorAndDeletesTheWorkFiles) {
    host::set_dos_break_flag(true);
    host::video_set_cursor_shape(3, 9);
    ASSERT_EQ(start(), 1);
    // The start sets the normal cursor shape before it saves the shape.
    uint8_t saved_first = 0, saved_last = 0;
    host::video_get_cursor_shape(saved_first, saved_last);
    EXPECT_FALSE(host::dos_break_flag());
    ASSERT_EQ(modlib::make_work_file(4, 100), 0);
    EXPECT_TRUE(fs::exists(path("~qrx.4")));
    host::video_set_cursor_shape(0x20, 0);
    modlib::end_session_files();
    EXPECT_TRUE(host::dos_break_flag());
    uint8_t first = 0, last = 0;
    host::video_get_cursor_shape(first, last);
    EXPECT_EQ(first, saved_first);
    EXPECT_EQ(last, saved_last);
    EXPECT_FALSE(fs::exists(path("~qrx.4")));
    for (int unit = 1; unit <= 9; ++unit) EXPECT_EQ(modlib::unit_table().handle[unit - 1], -1);
}

TEST_F(WriteConfig, InterruptYesEndsWithLastModuleZero) {
    keys("y");
    start_with_full_file();
    EXPECT_EXIT(modlib::ask_interrupt_program(),
                testing::ExitedWithCode(modlib::kSessionExitCode), "");
    EXPECT_EQ(written()[4].substr(60, 5), "    0");
    EXPECT_EQ(testing_support::beeps_in(read_file(path("dump.txt"))), 1);
}

TEST_F(WriteConfig, InterruptNoGoesOn) {
    keys("n");
    start_with_full_file();
    EXPECT_EQ(modlib::ask_interrupt_program(), 0);
    EXPECT_EQ(read_file(path("conf_qrx")), config_text(kFullLines));
}

TEST_F(WriteConfig, SystemErrorShowsItsBoxAndEndsWithLastModuleZero) {
    keys("x");
    ASSERT_EQ(start(), 1);  // no macro plays: the box takes the key of the script
    EXPECT_EXIT(modlib::show_system_error(7), testing::ExitedWithCode(modlib::kSessionExitCode),
                "");
    EXPECT_TRUE(some_screen_shows(" QRX: system error no     7"));
    EXPECT_EQ(written()[4].substr(60, 5), "    0");
}

// A disk that fails (one that fills after 400 bytes: the new file's fifth line does not fit;
// a commit that fails, answered Fail; a close that fails): the old file stays, the user is
// told after the screen is given back (on the death test's own capture of standard error),
// and the module still ends with 211.
TEST_F(WriteConfig, FileThatCannotBeWrittenLeavesTheOldOneSaysSoAndStillExits211) {
    for (const testing_support::DiskFault& f : testing_support::disk_faults(400, "/~q")) {
        start_with_full_file();
        EXPECT_EXIT(
            {
                host::set_critical_error_handler([](const host::CriticalError&) { return host::CriticalAnswer::kFail; });
                const auto fault = f.begin();
                modlib::end_session(23);
            },
            testing::ExitedWithCode(modlib::kSessionExitCode),
            "\"conf_qrx\" could not be written; the settings of this session are not kept")
            << f.what;
        EXPECT_EQ(read_file(path("conf_qrx")), config_text(kFullLines)) << f.what;
        EXPECT_TRUE(testing_support::temporary_files(folder_.path()).empty()) << f.what;
    }
}

TEST_F(WriteConfig, WriteThatFailsMidwayLeavesTheOldFileIntact) {
    start_with_full_file();
    // The disk fills after 300 bytes: the fourth line cannot be written.
    int result = 0;
    {
        testing_support::WriteLimit full(300);
        result = modlib::write_config();
    }
    EXPECT_EQ(result, 1);
    EXPECT_EQ(read_file(path("conf_qrx")), config_text(kFullLines));
    EXPECT_TRUE(testing_support::temporary_files(folder_.path()).empty());
    EXPECT_TRUE(nothing_shown());
}

TEST_F(WriteConfig, ReadOnlyOldFileIsNotReplaced) {
    start_with_full_file();
    ASSERT_EQ(::chmod(path("conf_qrx").c_str(), 0444), 0);
    EXPECT_EQ(modlib::write_config(), 1);
    EXPECT_EQ(read_file(path("conf_qrx")), config_text(kFullLines));
    EXPECT_TRUE(testing_support::temporary_files(folder_.path()).empty());
}

TEST_F(WriteConfig, AnUpperCaseOldFileIsReplacedWithoutATwin) {
    write_file(path("CONF_QRX"), config_text(kFullLines));
    ASSERT_EQ(start(), 0);
    end(23);
    EXPECT_FALSE(fs::exists(path("conf_qrx")));
    auto lines = split_lines(read_file(path("CONF_QRX")));
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[4], kFullLine5After23);
}

TEST_F(WriteConfig, WrittenFileReadsBackTheSameRecord) {
    start_with_full_file();
    modlib::write_config();
    std::string first = read_file(path("conf_qrx"));
    modlib::close_all_units();
    ASSERT_EQ(start(), 0);
    modlib::write_config();
    EXPECT_EQ(read_file(path("conf_qrx")), first);
}

}  // namespace

// Macros and the command file across runs of qrx_exp: recording, saving under Alt-Fn with
// the backup, the macro list and playback; a recording that one run leaves running and the
// next one continues; command files that run to their end and one that fails.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/exp/exp_run.h"
#include "tests/modlib/support/write_faults.h"

namespace {

using namespace exp_test;

using namespace std::string_literals;

bool exists(const TempDir& dir, const std::string& name) {
    return std::ifstream(dir.file(name)).good();
}

// A line of exactly 79 characters.
std::string line79(const std::string& text) { return (text + std::string(79, ' ')).substr(0, 79); }

// A unit line of "conf_qrx": the name in columns 1-40, the position right-aligned in 41-50.
std::string unit_line(const std::string& name, long position) {
    std::string pos = std::to_string(position);
    return line79((name + std::string(40, ' ')).substr(0, 40) + std::string(10 - pos.size(), ' ') +
                  pos);
}

// A configuration as the main menu program leaves it for a command-file run: no output,
// command-file flags 1, keystroke flags 1, and line 8 naming the file at the position.
void write_command_config(const TempDir& dir, const std::string& file, long position) {
    const std::string lines[] = {
        line79("COMMAND RUN"),
        line79(""),
        line79(""),
        line79(""),
        line79("    1    1    1    2    0    1    0    1    0    0  555 6425   25    1"),
        line79("           112 121 116 127  23   7   7   79    1    1 3085    2   60 0 0 0"),
        unit_line(file, position),
    };
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    write_file(dir.file("conf_qrx"), text);
}

// Bytes of the macro files: a character key is its character, an extended key 0 and the
// scan code (Down 80 "P", Up 72 "H", F2 60 "<", F4 62 ">", PgUp 73 "I").
const std::string kDown = "\0P"s, kUp = "\0H"s, kF2 = "\0<"s, kF4 = "\0>"s;

// ---- Recording, saving, the list and playback ----

TEST(ExpMacros, RecordedKeysAreSavedUnderAltF1AndTheOldMacroKeptAsBackup) {
    TempDir dir;
    write_file(dir.file("qrxAlt01.mac"), "old");
    // Record a comment and F4 twice; save under Alt-F1 over the old macro (y), a key for
    // the saved message; the list; back to OFF and out.
    ChildResult r = run_exp(dir, "<C-Home>{hi}<F4><F4><C-Home><A-F1>yx<C-End>x<F4><PgUp><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(read_file(dir.file("qrxAlt01.mac")), "{hi}" + kF4 + kF4);
    EXPECT_EQ(read_file(dir.file("qrxAlt01.~ac")), "old");
    EXPECT_FALSE(exists(dir, "qrxterm.mac"));

    auto all = screens(dir);
    bool recording_bar = false, comment = false, asked = false, saved = false, list = false;
    for (const auto& s : all) {
        if (s.size() >= 1 && s[0].find(" RECORDING MACRO; {}-comments; <Ctrl+Home>-finish ") !=
                                 std::string::npos)
            recording_bar = true;
        if (contains(s, " Comments reading: hi")) comment = true;
        if (contains(s, " OVERWRITE? (y/n)")) asked = true;
        if (contains(s, " Macro AltF01 saved ")) saved = true;
        if (contains(s, " MACROS ") && contains(s, "<Alt> F1   {hi} > >") &&
            contains(s, "<Alt> F2   \u2588 not defined \u2588") && contains(s, "<Alt> F10"))
            list = true;
    }
    EXPECT_TRUE(recording_bar);
    EXPECT_TRUE(comment);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(saved);
    EXPECT_TRUE(list);
    // Nothing plays or records at the end: no line 8.
    auto lines = config_lines(dir);
    EXPECT_EQ(lines.size(), 6u);
    EXPECT_EQ(option_word(lines, kWordKeystrokeFlags), 0);
}

// A recording whose commit or close fails may have lost its last keys: it is no macro. It is
// not saved (a failed commit is first put to the critical-error box: f for Fail), it is
// deleted, and the old macro keeps its name and its keys.
TEST(ExpMacros, ARecordingThatFailsToCloseIsNotSavedAndTheOldMacroStays) {
    for (const char* call : {"fsync", "close"}) {
        TempDir dir;
        write_file(dir.file("qrxAlt01.mac"), "old");
        const std::string answer = std::string(call) == "fsync" ? "f" : "";
        ChildResult r = run_exp(dir, "<C-Home><F4><F4><C-Home><A-F1>y" + answer + "x<F4><PgUp><Esc>",
                                testing_support::io_fault_environment(std::string(call) + ":qrxterm.mac"));
        EXPECT_EQ(r.exit_code, kExitCode) << call << r.err;
        EXPECT_EQ(read_file(dir.file("qrxAlt01.mac")), "old") << call;
        EXPECT_FALSE(exists(dir, "qrxAlt01.~ac")) << call;
        EXPECT_FALSE(exists(dir, "qrxterm.mac")) << call;
        EXPECT_TRUE(any_screen_has(dir, " Macro NOT saved ")) << call;
        EXPECT_FALSE(any_screen_has(dir, " Macro AltF01 saved ")) << call;
    }
}

TEST(ExpMacros, OverwriteAnsweredNoKeepsWaitingAndEscAbandonsTheRecording) {
    TempDir dir;
    write_file(dir.file("qrxAlt02.mac"), "keep");
    ChildResult r = run_exp(dir, "<C-Home><Down><C-Home><A-F2>n<Esc>y<Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(read_file(dir.file("qrxAlt02.mac")), "keep");
    EXPECT_FALSE(exists(dir, "qrxAlt02.~ac"));
    EXPECT_FALSE(exists(dir, "qrxterm.mac"));
}

TEST(ExpMacros, MacroSavedInOneRunIsPlayedWithAltF1InTheNext) {
    TempDir dir;
    // F4 twice after a comment: the output device steps from OFF to PRINTER.
    write_file(dir.file("qrxAlt01.mac"), "{note}" + kF4 + kF4);
    ChildResult r = run_exp(dir, "<A-F1><F4><PgUp><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_EQ(all.size(), 4u);
    EXPECT_TRUE(contains(all[0], "F4 - printer: OFF"));
    // The macro played out without a key from the keyboard; then the next key is awaited.
    EXPECT_TRUE(contains(all[1], "F4 - printer: PRINTER"));
    EXPECT_TRUE(contains(all[2], "F4 - printer: OFF"));
    auto lines = config_lines(dir);
    EXPECT_EQ(lines.size(), 6u);
    EXPECT_EQ(option_word(lines, kWordKeystrokeFlags), 0);
}

TEST(ExpMacros, MissingMacroIsReportedAndNothingPlays) {
    TempDir dir;
    ChildResult r = run_exp(dir, "<A-F7>x<Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_GE(all.size(), 2u);
    EXPECT_TRUE(contains(all[1], " Macro qrxAlt07.mac not found "));
}

// ---- A recording across runs ----

TEST(ExpMacros, RecordingRunningAtTheEndIsWrittenToTheConfigurationAndContinued) {
    TempDir dir;
    // Esc ends the module while recording; Esc itself is in the recording.
    ChildResult r = run_exp(dir, "<C-Home><Down><Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(read_file(dir.file("qrxterm.mac")), kDown + "\x1b");
    auto lines = config_lines(dir);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(option_word(lines, kWordKeystrokeFlags), 2);
    EXPECT_EQ(option_word(lines, kWordLastModule), 23);
    EXPECT_EQ(lines[6], "qrxterm.mac                                      3" + std::string(29, ' '));

    // The next run records on from byte 3: Up, then Ctrl-Home ends it and Alt-F3 saves.
    r = run_exp(dir, "<Up><C-Home><A-F3>x<Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_FALSE(all.empty());
    EXPECT_NE(all[0].at(0).find(" RECORDING MACRO; "), std::string::npos) << all[0].at(0);
    EXPECT_EQ(read_file(dir.file("qrxAlt03.mac")), kDown + "\x1b" + kUp);
    EXPECT_FALSE(exists(dir, "qrxterm.mac"));
    lines = config_lines(dir);
    EXPECT_EQ(lines.size(), 6u);
    EXPECT_EQ(option_word(lines, kWordKeystrokeFlags), 0);
}

TEST(ExpMacros, CommentOpenWhenTheModuleIsInterruptedIsClosedInTheRecording) {
    TempDir dir;
    // Ctrl-C and yes end the module in the middle of a comment.
    ChildResult r = run_exp(dir, "<C-Home><Down>{ab<C-c>y");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(read_file(dir.file("qrxterm.mac")), kDown + "{ab}");
    auto lines = config_lines(dir);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(option_word(lines, kWordLastModule), 0);
    EXPECT_EQ(lines[6], "qrxterm.mac                                      6" + std::string(29, ' '));

    r = run_exp(dir, "<Up><C-Home><A-F4>x<Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(read_file(dir.file("qrxAlt04.mac")), kDown + "{ab}" + kUp);
}

TEST(ExpMacros, RecordingWhoseFileIsGoneStopsAtTheStart) {
    TempDir dir;
    ChildResult r = run_exp(dir, "<C-Home><Down><Esc>");
    ASSERT_EQ(r.exit_code, kExitCode) << r.err;
    std::remove(dir.file("qrxterm.mac").c_str());
    r = run_exp(dir, "<Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto all = screens(dir);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0].at(0).find("RECORDING"), std::string::npos);
    auto lines = config_lines(dir);
    EXPECT_EQ(lines.size(), 6u);
    EXPECT_EQ(option_word(lines, kWordKeystrokeFlags), 0);
}

// ---- Command files ----

TEST(ExpMacros, CommandFileDrivesTwoRunsWithTheirRecords) {
    TempDir dir;
    // Status byte; this run's record (style MEDIUM, job header kept), Down, Esc; the next
    // run's record (style SHORT, job header "AB"), Up, Esc.
    const std::string file =
        "1" + "\xff\x02\x03\x00"s + kDown + "\x1b" + "\xff\x04\x02\x02" + "AB" + kUp + "\x1b";
    write_file(dir.file("run.key"), file);
    write_command_config(dir, "run.key", 1);

    ChildResult r = run_exp(dir, "");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    auto lines = config_lines(dir);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], line79("COMMAND RUN"));
    EXPECT_EQ(option_word(lines, kWordReportStyle), 3);
    EXPECT_EQ(option_word(lines, kWordCommandFlags), 1);
    EXPECT_EQ(option_word(lines, kWordLastModule), 23);
    EXPECT_EQ(option_word(lines, kWordKeystrokeFlags), 1);
    EXPECT_EQ(lines[6], unit_line("run.key", 8));

    r = run_exp(dir, "");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    lines = config_lines(dir);
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], line79("AB"));
    EXPECT_EQ(option_word(lines, kWordReportStyle), 2);
    EXPECT_EQ(option_word(lines, kWordLastModule), 23);
    EXPECT_EQ(lines[6], unit_line("run.key", long(file.size())));
    EXPECT_EQ(read_file(dir.file("run.key")), file);  // the status byte untouched
    EXPECT_FALSE(exists(dir, "~qrx.scr"));
}

TEST(ExpMacros, CommandFileAtItsEndHandsTheKeysBackToTheKeyboard) {
    TempDir dir;
    write_file(dir.file("run.key"), "1" + kDown);
    write_command_config(dir, "run.key", 1);
    ChildResult r = run_exp(dir, "<Esc>");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(screens(dir).size(), 1u);
    auto lines = config_lines(dir);
    EXPECT_EQ(lines.size(), 6u);
    EXPECT_EQ(option_word(lines, kWordKeystrokeFlags), 0);
    EXPECT_EQ(option_word(lines, kWordLastModule), 23);
}

TEST(ExpMacros, CommandFileThatFailsIsMarkedAndTheScreenDumped) {
    TempDir dir;
    // F2 without a data file sounds the tone with a notice: at the next key the run fails.
    write_file(dir.file("run.key"), "1" + "\xff\x02\x00\x00"s + kF2 + " " + "\x1b");
    write_command_config(dir, "run.key", 1);
    ChildResult r = run_exp(dir, "");
    EXPECT_EQ(r.exit_code, kExitCode) << r.err;
    EXPECT_EQ(read_file(dir.file("run.key")), "4");
    auto lines = config_lines(dir);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(option_word(lines, kWordLastModule), 1);
    EXPECT_EQ(option_word(lines, kWordCommandFlags), 3);
    EXPECT_EQ(option_word(lines, kWordKeystrokeFlags), 0);
    EXPECT_EQ(option_word(lines, kWordReportStyle), 1);

    // 25 rows of 80 cells, character and attribute; the notice stands on row 25.
    std::string dump = read_file(dir.file("~qrx.scr"));
    ASSERT_EQ(dump.size(), 25u * 160u);
    std::string row25;
    for (int c = 0; c < 80; ++c) row25 += dump[size_t(24 * 160 + 2 * c)];
    EXPECT_NE(row25.find("First select a data file"), std::string::npos) << row25;
}

}  // namespace

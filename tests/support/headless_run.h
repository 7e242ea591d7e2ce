// Whole programs run under the headless screen, as every program test runs them: the key
// script in, the dumped screens (and what else the program wrote) out. A module runs in a
// folder of its own with the demo's configuration; a graph program of the state loop runs on
// a graph context of the test process. The readers of the dump, of "conf_qrx" and of the
// expected screens in a test folder's fixtures/ serve all of them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "host/arena.h"
#include "host/environment.h"
#include "host/far_address.h"
#include "host/programs.h"
#include "modlib/core/graph/graph_records.h"
#include "tests/host/screen_dump.h"

namespace testing_support {

using Screen = ScreenRows;

// Every module ends with this exit code.
constexpr int kExitCode = 211;
// The clocks the runs start from (the modules', the graph programs').
constexpr const char* kModuleClock = "2026-03-14T09:30:00";
constexpr const char* kGraphClock = "2024-03-01T10:00:00";

// The test folder's sources (QRX_TEST_FIXTURES), the tree's root and a file of demo/.
inline std::string fixtures() { return std::getenv("QRX_TEST_FIXTURES"); }
inline std::string source_root() { return std::getenv("QRX_SOURCE_DIR"); }
inline std::string demo_file(const std::string& name) { return source_root() + "/demo/" + name; }
inline void copy_demo(const TempDir& dir, const std::string& name) {
    write_file(dir.file(name), read_file(demo_file(name)));
}

// The headless screen in the folder: the key script written to keys.txt, an empty dump.txt,
// and the variables that point the program at them.
inline std::vector<std::string> headless_screen(const std::string& folder, const std::string& keys) {
    write_file(folder + "/keys.txt", keys);
    write_file(folder + "/dump.txt", "");
    return {"QRX_SCREEN=headless", "QRX_KEYS=" + folder + "/keys.txt",
            "QRX_SCREEN_DUMP=" + folder + "/dump.txt"};
}

// The command (a program found along PATH with its arguments, as a shell reads them; the
// folder is its "$0", `args` its "$1" on) run headless in the folder, which it takes as its
// current directory; `env` is added. The program's output and errors go to stdout.txt and
// stderr.txt in `out`; a test's TempDir serves as both.
inline ChildResult run_headless_in(const TempDir& out, const std::string& folder,
                                   const std::string& command, const std::string& keys,
                                   std::vector<std::string> env = {},
                                   const std::vector<std::string>& args = {}) {
    std::vector<std::string> all = headless_screen(folder, keys);
    all.insert(all.end(), env.begin(), env.end());
    std::vector<std::string> argv = {"sh", "-c", "cd \"$0\" && exec " + command, folder};
    argv.insert(argv.end(), args.begin(), args.end());
    return run_program(out, argv, all);
}
inline ChildResult run_headless(const TempDir& dir, const std::string& command,
                                const std::string& keys, std::vector<std::string> env = {},
                                const std::vector<std::string>& args = {}) {
    return run_headless_in(dir, dir.path, command, keys, std::move(env), args);
}

// A run of the module `program` in the folder with the key script, on the modules' clock.
inline ChildResult run_module(const std::string& program, const TempDir& dir,
                              const std::string& keys, std::vector<std::string> env = {}) {
    env.push_back(std::string("QRX_CLOCK=") + kModuleClock);
    return run_headless(dir, program, keys, std::move(env));
}

// The stand-ins of the graph programs (tests/graph_stubs): the folder that holds them, and
// the charts handed to them (context route) by the log they wrote.
inline std::string graph_stub_dir() {
    return std::string(std::getenv("QRX_TEST_BIN_DIR")) + "/../graph_stubs";
}
inline int charts_in_log(const std::string& log_file) {
    const std::string log = read_file(log_file);
    int n = 0;
    for (size_t at = 0; (at = log.find("qrg_util state=3", at)) != std::string::npos; ++at) ++n;
    return n;
}

// The dumped screens of a run in the folder, and its tones.
inline std::vector<Screen> screens(const TempDir& dir) { return screens_of(read_file(dir.file("dump.txt"))); }
inline int beeps(const TempDir& dir) { return beeps_in(read_file(dir.file("dump.txt"))); }

inline bool contains(const Screen& s, const std::string& text) {
    for (const auto& row : s)
        if (row.find(text) != std::string::npos) return true;
    return false;
}

// The first and the last screen holding the text, or an empty one; all that hold it.
inline Screen screen_with(const std::vector<Screen>& all, const std::string& text) {
    for (const auto& s : all)
        if (contains(s, text)) return s;
    return {};
}
inline Screen last_with(const std::vector<Screen>& all, const std::string& text) {
    for (size_t i = all.size(); i-- > 0;)
        if (contains(all[i], text)) return all[i];
    return {};
}
inline std::vector<Screen> with_text(const std::vector<Screen>& all, const std::string& text) {
    std::vector<Screen> found;
    for (const Screen& s : all)
        if (contains(s, text)) found.push_back(s);
    return found;
}
inline bool any_screen_has(const TempDir& dir, const std::string& text) {
    return !with_text(screens(dir), text).empty();
}

// The screens show the texts one after the other: each in a screen after the one that
// showed the text before it.
inline bool shown_in_order(const std::vector<Screen>& all, const std::vector<std::string>& texts) {
    size_t at = 0;
    for (const std::string& text : texts) {
        while (at < all.size() && !contains(all[at], text)) ++at;
        if (at == all.size()) return false;
        ++at;
    }
    return true;
}

// A single click of the button (1 left, 2 right) at column x, row y (from 0) in a key
// script, with the pause after it that tells it from a double click.
inline std::string mouse_click(int x, int y, int button = 1) {
    const std::string at = std::to_string(x) + " " + std::to_string(y);
    return "<Mouse " + at + " " + std::to_string(button) + "><Mouse " + at + " 0><Pause>";
}

// Row r (1-based) of a screen, empty outside it.
inline std::string row(const Screen& s, int r) { return r >= 1 && size_t(r) <= s.size() ? s[size_t(r - 1)] : ""; }

// Columns col to col + n - 1 of a row, with every line-drawing character as "#".
inline std::string cells(const Screen& s, int r, int col, int n) {
    std::string plain;
    const std::string text = row(s, r);
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) plain += char(c);
        else if ((c & 0xC0) != 0x80) plain += '#';
    }
    plain.resize(std::max<size_t>(plain.size(), size_t(col + n)), ' ');
    return plain.substr(size_t(col - 1), size_t(n));
}

// Columns col to col + n - 1 of a row of the dump (UTF-8) as they stand, one character a
// column.
inline std::string glyph_cells(const Screen& s, int r, int col, int n) {
    std::vector<std::string> chars;
    const std::string text = row(s, r);
    for (size_t i = 0; i < text.size();) {
        size_t len = 1;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0xF0) len = 4;
        else if (c >= 0xE0) len = 3;
        else if (c >= 0xC0) len = 2;
        chars.push_back(text.substr(i, len));
        i += len;
    }
    std::string out;
    for (int k = col; k < col + n; ++k) out += size_t(k) <= chars.size() ? chars[size_t(k - 1)] : " ";
    return out;
}

// An expected screen of the test folder's fixtures/, and a dumped screen against it row by
// row.
inline Screen read_fixture(const std::string& name) { return screen_file(fixtures() + "/fixtures/" + name); }
inline void expect_screen(const Screen& actual, const std::string& fixture) {
    const Screen expected = read_fixture(fixture);
    ASSERT_FALSE(expected.empty()) << "missing fixture " << fixture;
    ASSERT_EQ(actual.size(), expected.size()) << fixture;
    for (size_t r = 0; r < expected.size(); ++r)
        EXPECT_EQ(actual[r], expected[r]) << fixture << ", row " << r + 1;
}

// The lines of "conf_qrx": each 79 characters and CR LF, else a failure.
inline std::vector<std::string> config_lines(const TempDir& dir) {
    std::string text = read_file(dir.file("conf_qrx"));
    std::vector<std::string> lines;
    EXPECT_EQ(text.size() % 81, 0u) << text;
    for (size_t at = 0; at + 81 <= text.size(); at += 81) {
        EXPECT_EQ(text.substr(at + 79, 2), "\r\n") << "line " << lines.size() + 1;
        lines.push_back(text.substr(at, 79));
    }
    return lines;
}

// Option word k (1-based) of line 5: 5 columns each.
inline int option_word(const std::vector<std::string>& lines, int k) {
    if (lines.size() < 5) return -999;
    return std::atoi(lines[4].substr(size_t(5 * (k - 1)), 5).c_str());
}
constexpr int kWordOutputDevice = 2;
constexpr int kWordDataFileStatus = 3;
constexpr int kWordReportStyle = 6;
constexpr int kWordCommandFlags = 8;
constexpr int kWordLastModule = 13;  // the two row counts share word 12
constexpr int kWordKeystrokeFlags = 14;

// A graph program of the state loop run as its parent runs it: the program gets the
// context's address as its one argument (it shares the test's arena); afterwards the context
// holds what the program left in it.
struct GraphProgramRun {
    int exit_code = -1;  // -1: the program did not start or did not exit
    std::vector<ScreenRows> screens;
    std::string dump;
};

// The built program's path.
inline std::string built_program(const std::string& name) {
    return std::string(std::getenv("QRX_BIN_DIR")) + "/" + name;
}

// "NAME=value" entries set in the test process's environment.
inline void set_environment(const std::vector<std::string>& entries) {
    for (const std::string& entry : entries) host::env_put(entry.c_str());
}

// The headless screen of the test process (and so of the programs it starts) in the folder,
// on the graph programs' clock. The script's position and the screen count, which the
// programs of one tree share in the system area (from offset 0x80), start again with the new
// script.
inline void use_headless_screen(const std::string& folder, const std::string& keys) {
    std::memset(host::shared_system_area() + 0x80, 0, 4);
    set_environment(headless_screen(folder, keys));
    host::env_set("QRX_CLOCK", kGraphClock);
}

inline GraphProgramRun graph_program_result(const std::string& folder, const host::ProgramResult& r) {
    GraphProgramRun run;
    if (r.outcome == host::ProgramResult::Outcome::kExited) run.exit_code = r.exit_code;
    run.dump = read_file(folder + "/dump.txt");
    run.screens = screens_of(run.dump);
    return run;
}

inline GraphProgramRun run_graph_program(const std::string& name, modlib::GraphContext& context,
                                         const std::string& keys, const std::string& folder) {
    use_headless_screen(folder, keys);
    const std::string address = host::format_far_address(host::far_address_of(&context));
    return graph_program_result(folder, host::run_program(built_program(name), {name, address}));
}

}  // namespace testing_support

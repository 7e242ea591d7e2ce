// Runs of the real qrx_exp under the headless screen: the key script in, the dumped screens
// and the rewritten "conf_qrx" out.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/host/screen_dump.h"

namespace exp_test {

using Screen = std::vector<std::string>;
using testing_support::ChildResult;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

constexpr int kExitCode = 211;

// A run of the module `program` in the folder with the key script; a fresh dump each run.
inline ChildResult run_module(const std::string& program, const TempDir& dir,
                              const std::string& keys, std::vector<std::string> env = {}) {
    write_file(dir.file("keys.txt"), keys);
    write_file(dir.file("dump.txt"), "");
    env.push_back("QRX_SCREEN=headless");
    env.push_back("QRX_KEYS=" + dir.file("keys.txt"));
    env.push_back("QRX_SCREEN_DUMP=" + dir.file("dump.txt"));
    env.push_back("QRX_CLOCK=2026-03-14T09:30:00");
    // The program works in the current directory: started there by a shell.
    return testing_support::run_program(
        dir, {"sh", "-c", "cd \"$0\" && exec " + program, dir.path}, env);
}

inline ChildResult run_exp(const TempDir& dir, const std::string& keys,
                           std::vector<std::string> env = {}) {
    return run_module("qrx_exp", dir, keys, std::move(env));
}

using testing_support::screens_of;

// A file of the sample data in demo/.
inline std::string demo_file(const std::string& name) {
    return std::string(std::getenv("QRX_TEST_FIXTURES")) + "/../../demo/" + name;
}

// The folder as the demo has it: its configuration (PLANT.QRX open, output OFF, 25 rows),
// with words of line 5 replaced where asked (1-based word, value), and PLANT.QRX.
inline void demo_folder(const TempDir& dir, const std::vector<std::pair<int, int>>& words = {}) {
    std::string conf = read_file(demo_file("conf_qrx"));
    for (const auto& [word, value] : words) {
        const std::string field = std::to_string(value);
        conf.replace(4 * 81 + size_t(5 * (word - 1)), 5, std::string(5 - field.size(), ' ') + field);
    }
    write_file(dir.file("conf_qrx"), conf);
    write_file(dir.file("PLANT.QRX"), read_file(demo_file("PLANT.QRX")));
}

inline std::vector<Screen> screens(const TempDir& dir) {
    return screens_of(read_file(dir.file("dump.txt")));
}

inline bool contains(const Screen& s, const std::string& text) {
    for (const auto& row : s)
        if (row.find(text) != std::string::npos) return true;
    return false;
}

// The first and the last screen holding the text, or an empty one.
inline bool any_screen_has(const TempDir& dir, const std::string& text) {
    for (const auto& s : screens(dir))
        if (contains(s, text)) return true;
    return false;
}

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

inline std::string fixtures() { return std::getenv("QRX_TEST_FIXTURES"); }

inline void copy_demo(const TempDir& dir, const std::string& name) {
    write_file(dir.file(name), read_file(demo_file(name)));
}

inline int beeps(const TempDir& dir) { return testing_support::beeps_in(read_file(dir.file("dump.txt"))); }

// A dumped screen against a fixture of tests/exp/fixtures, row by row.
inline void expect_screen(const Screen& actual, const std::string& fixture) {
    const Screen expected = testing_support::screen_file(fixtures() + "/fixtures/" + fixture);
    ASSERT_EQ(actual.size(), expected.size()) << fixture;
    for (size_t r = 0; r < expected.size(); ++r)
        EXPECT_EQ(actual[r], expected[r]) << fixture << ", row " << r + 1;
}

inline std::string row(const Screen& s, int r) { return r >= 1 && size_t(r) <= s.size() ? s[r - 1] : ""; }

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

}  // namespace exp_test

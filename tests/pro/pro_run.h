// Runs of the real qrx_pro under the headless screen: the key script in, the dumped screens,
// the rewritten "conf_qrx", the printed report and the log of the graph programs' stand-ins
// out. The readers of screens and of "conf_qrx" are those of the design module's tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/exp/exp_run.h"
#include "tests/pro/plan_data.h"

namespace pro_test {

using exp_test::config_lines;
using exp_test::contains;
using exp_test::option_word;
using exp_test::Screen;
using exp_test::screens;
using testing_support::ChildResult;
using testing_support::read_file;
using testing_support::TempDir;
using testing_support::write_file;

constexpr int kExitCode = 211;
constexpr int kModuleNumber = 22;

inline std::string fixtures() { return std::getenv("QRX_TEST_FIXTURES"); }
inline std::string demo_file(const std::string& name) { return fixtures() + "/../../demo/" + name; }

inline void copy_demo(const TempDir& dir, const std::string& name) {
    write_file(dir.file(name), read_file(demo_file(name)));
}

// A run in the folder with the stand-ins of the graph programs, the printer's
// output in "printed.txt".
inline ChildResult run_pro(const TempDir& dir, const std::string& keys,
                           std::vector<std::string> env = {}) {
    write_file(dir.file("keys.txt"), keys);
    write_file(dir.file("dump.txt"), "");
    write_file(dir.file("CGI.CFG"), "DISPLAY\n");
    const std::string stubs = std::string(std::getenv("QRX_TEST_BIN_DIR")) + "/../graph_stubs";
    // The stand-ins are found before the real graph programs.
    env.push_back("QRX_PROGRAM_DIR=" + stubs);
    env.push_back("PATH=" + stubs + ":" + std::getenv("PATH"));
    env.push_back("QRX_STUB_LOG=" + dir.file("graphs.log"));
    env.push_back("QRX_PRN_FILE=" + dir.file("printed.txt"));
    env.push_back("QRX_SCREEN=headless");
    env.push_back("QRX_KEYS=" + dir.file("keys.txt"));
    env.push_back("QRX_SCREEN_DUMP=" + dir.file("dump.txt"));
    env.push_back("QRX_CLOCK=2026-03-14T09:30:00");
    return testing_support::run_program(dir, {"sh", "-c", "cd \"$0\" && exec qrx_pro", dir.path}, env);
}

// "conf_qrx" of the demo with another data file, output device and report style.
inline void write_config(const TempDir& dir, const std::string& data_file, int device, int style) {
    std::string text = read_file(demo_file("conf_qrx"));
    std::string name = data_file;
    name.resize(79, ' ');
    text.replace(2 * 81, 79, name);
    auto word = [&](int k, int value) {
        std::string w = std::to_string(value);
        w.insert(0, 5 - w.size(), ' ');
        text.replace(4 * 81 + size_t(5 * (k - 1)), 5, w);
    };
    word(exp_test::kWordOutputDevice, device);
    word(exp_test::kWordDataFileStatus, data_file.empty() ? 1 : 2);
    word(exp_test::kWordReportStyle, style);
    write_file(dir.file("conf_qrx"), text);
}

inline int beeps(const TempDir& dir) { return testing_support::beeps_in(read_file(dir.file("dump.txt"))); }

// Charts handed to the graph programs.
inline int charts(const TempDir& dir) {
    const std::string log = read_file(dir.file("graphs.log"));
    int n = 0;
    for (size_t at = 0; (at = log.find("qrg_util state=3", at)) != std::string::npos; ++at) ++n;
    return n;
}

inline std::string row(const Screen& s, int r) { return r >= 1 && size_t(r) <= s.size() ? s[r - 1] : ""; }

// Columns col to col + n - 1 of a row of the dump (UTF-8), one character a column.
inline std::string cells(const Screen& s, int r, int col, int n) {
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

inline Screen read_fixture(const std::string& name) {
    return testing_support::screen_file(fixtures() + "/fixtures/" + name);
}

// A data file laid out by the tests, written into the run's folder.
inline void write_data(const TempDir& dir, const std::string& name, const PlanData& data) {
    const std::vector<uint8_t> bytes = plan_data_file(data);
    write_file(dir.file(name), std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The screens of a run that show the text.
inline std::vector<Screen> with_text(const std::vector<Screen>& all, const std::string& text) {
    std::vector<Screen> found;
    for (const Screen& s : all)
        if (contains(s, text)) found.push_back(s);
    return found;
}

// A dumped screen against a fixture, row by row.
inline void expect_screen(const Screen& actual, const std::string& fixture) {
    const Screen expected = read_fixture(fixture);
    ASSERT_EQ(actual.size(), expected.size()) << fixture;
    for (size_t r = 0; r < expected.size(); ++r)
        EXPECT_EQ(actual[r], expected[r]) << fixture << ", row " << r + 1;
}

}  // namespace pro_test

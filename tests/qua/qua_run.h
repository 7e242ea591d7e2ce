// Runs of the real qrx_qua under the headless screen: the key script in, the dumped screens
// and the rewritten "conf_qrx" out; the demo's data files copied in.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "tests/exp/exp_files.h"
#include "tests/exp/exp_run.h"

namespace qua_test {

using exp_test::ChildResult;
using exp_test::config_lines;
using exp_test::contains;
using exp_test::option_word;
using exp_test::read_file;
using exp_test::Screen;
using exp_test::screens;
using exp_test::TempDir;
using exp_test::write_file;

constexpr int kExitCode = 211;

inline ChildResult run_qua(const TempDir& dir, const std::string& keys,
                           std::vector<std::string> env = {}) {
    return exp_test::run_module("qrx_qua", dir, keys, std::move(env));
}

inline std::string fixtures() { return std::getenv("QRX_TEST_FIXTURES"); }

inline void copy_demo(const TempDir& dir, const std::string& name) {
    write_file(dir.file(name), read_file(fixtures() + "/../../demo/" + name));
}

// The demo folder's configuration with `data_file` (9 characters, as the demo's PLANT.QRX)
// as the data file, and that file.
inline void demo_with(const TempDir& dir, const std::string& data_file) {
    std::string conf = read_file(fixtures() + "/../../demo/conf_qrx");
    const size_t at = conf.find("PLANT.QRX");
    if (at != std::string::npos && data_file.size() == 9) conf.replace(at, 9, data_file);
    write_file(dir.file("conf_qrx"), conf);
    copy_demo(dir, data_file);
}

// The stand-ins of the graph programs for a run in the folder, logging to its file "log";
// the configuration's graph route set (1 the graph file, 2 the context).
inline std::vector<std::string> graph_stubs(const TempDir& dir, int route = 2) {
    write_file(dir.file("conf_qrx"), exp_test::with_spawn_mode(read_file(dir.file("conf_qrx")), route));
    write_file(dir.file("CGI.CFG"), "DISPLAY\n");
    const std::string stubs = std::string(std::getenv("QRX_TEST_BIN_DIR")) + "/../graph_stubs";
    return {"QRX_PROGRAM_DIR=" + stubs, "QRX_STUB_LOG=" + dir.file("log"), "CGIPATH="};
}

// Charts handed to the graph programs (context route) in the run.
inline int charts_of(const TempDir& dir) {
    const std::string log = read_file(dir.file("log"));
    int n = 0;
    for (size_t at = 0; (at = log.find("qrg_util state=3", at)) != std::string::npos; ++at) ++n;
    return n;
}

inline int beeps(const TempDir& dir) {
    return testing_support::beeps_in(read_file(dir.file("dump.txt")));
}

inline Screen read_fixture(const std::string& name) {
    return testing_support::screen_file(fixtures() + "/fixtures/" + name);
}

inline void expect_screen(const Screen& actual, const std::string& fixture) {
    const Screen expected = read_fixture(fixture);
    ASSERT_FALSE(expected.empty()) << "missing fixture " << fixture;
    ASSERT_EQ(actual.size(), expected.size()) << fixture;
    for (size_t r = 0; r < expected.size(); ++r)
        EXPECT_EQ(actual[r], expected[r]) << fixture << ", row " << r + 1;
}

inline std::string row(const Screen& s, int r) {
    return r >= 1 && size_t(r) <= s.size() ? s[size_t(r - 1)] : "";
}

}  // namespace qua_test

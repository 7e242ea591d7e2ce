// Runs of the real qrx_pro under the headless screen of tests/support: the key script in, the
// dumped screens, the rewritten "conf_qrx", the printed report and the log of the graph
// programs' stand-ins out.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/pro/plan_data.h"
#include "tests/support/headless_run.h"

namespace pro_test {

// The harness's names; the cells of a screen as they stand (below).
using testing_support::beeps;
using testing_support::ChildResult;
using testing_support::config_lines;
using testing_support::contains;
using testing_support::copy_demo;
using testing_support::demo_file;
using testing_support::expect_screen;
using testing_support::fixtures;
using testing_support::kExitCode;
using testing_support::option_word;
using testing_support::read_file;
using testing_support::read_fixture;
using testing_support::row;
using testing_support::Screen;
using testing_support::screens;
using testing_support::TempDir;
using testing_support::with_text;
using testing_support::write_file;

constexpr int kModuleNumber = 22;

// A run in the folder with the stand-ins of the graph programs, the printer's
// output in "printed.txt".
inline ChildResult run_pro(const TempDir& dir, const std::string& keys,
                           std::vector<std::string> env = {}) {
    write_file(dir.file("CGI.CFG"), "DISPLAY\n");
    const std::string stubs = testing_support::graph_stub_dir();
    // The stand-ins are found before the real graph programs.
    env.push_back("QRX_PROGRAM_DIR=" + stubs);
    env.push_back("PATH=" + stubs + ":" + std::getenv("PATH"));
    env.push_back("QRX_STUB_LOG=" + dir.file("graphs.log"));
    env.push_back("QRX_PRN_FILE=" + dir.file("printed.txt"));
    return testing_support::run_module("qrx_pro", dir, keys, std::move(env));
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
    word(testing_support::kWordOutputDevice, device);
    word(testing_support::kWordDataFileStatus, data_file.empty() ? 1 : 2);
    word(testing_support::kWordReportStyle, style);
    write_file(dir.file("conf_qrx"), text);
}

// Charts handed to the graph programs.
inline int charts(const TempDir& dir) { return testing_support::charts_in_log(dir.file("graphs.log")); }

// Columns col to col + n - 1 of a row of the dump (UTF-8), one character a column.
inline std::string cells(const Screen& s, int r, int col, int n) {
    return testing_support::glyph_cells(s, r, col, n);
}

// A data file laid out by the tests, written into the run's folder.
inline void write_data(const TempDir& dir, const std::string& name, const PlanData& data) {
    const std::vector<uint8_t> bytes = plan_data_file(data);
    write_file(dir.file(name), std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace pro_test

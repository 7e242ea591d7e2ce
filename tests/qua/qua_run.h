// Runs of the real qrx_qua under the headless screen of tests/support: the key script in, the
// dumped screens and the rewritten "conf_qrx" out; the demo's data files copied in.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/support/headless_run.h"
#include "tests/support/program_files.h"

namespace qua_test {

using namespace testing_support;

inline ChildResult run_qua(const TempDir& dir, const std::string& keys,
                           std::vector<std::string> env = {}) {
    return run_module("qrx_qua", dir, keys, std::move(env));
}

// The demo folder's configuration with `data_file` (9 characters, as the demo's PLANT.QRX)
// as the data file, and that file.
inline void demo_with(const TempDir& dir, const std::string& data_file) {
    std::string conf = read_file(demo_file("conf_qrx"));
    const size_t at = conf.find("PLANT.QRX");
    if (at != std::string::npos && data_file.size() == 9) conf.replace(at, 9, data_file);
    write_file(dir.file("conf_qrx"), conf);
    copy_demo(dir, data_file);
}

// The stand-ins of the graph programs for a run in the folder, logging to its file "log";
// the configuration's graph route set (1 the graph file, 2 the context).
inline std::vector<std::string> graph_stubs(const TempDir& dir, int route = 2) {
    write_file(dir.file("conf_qrx"), with_spawn_mode(read_file(dir.file("conf_qrx")), route));
    write_file(dir.file("CGI.CFG"), "DISPLAY\n");
    return {"QRX_PROGRAM_DIR=" + graph_stub_dir(), "QRX_STUB_LOG=" + dir.file("log"), "CGIPATH="};
}

// Charts handed to the graph programs (context route) in the run.
inline int charts_of(const TempDir& dir) { return charts_in_log(dir.file("log")); }

}  // namespace qua_test

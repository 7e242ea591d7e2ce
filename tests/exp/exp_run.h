// Runs of the real qrx_exp under the headless screen of tests/support: the key script in, the
// dumped screens and the rewritten "conf_qrx" out, in a folder laid out as the demo's.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/support/headless_run.h"
#include "tests/support/program_files.h"

namespace exp_test {

using namespace testing_support;

inline ChildResult run_exp(const TempDir& dir, const std::string& keys,
                           std::vector<std::string> env = {}) {
    return run_module("qrx_exp", dir, keys, std::move(env));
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

}  // namespace exp_test

// The capability analysis's data pass over a large data file, timed: 2,500,000 cases of 10
// single-precision variables (about 100 MB) written by the package's writer, the first
// variable valid in every 500th of the first 999,999 cases and missing afterwards, so that
// the pass reads every case to the end (as an analysis of a sparse variable does). The best
// of three passes is reported. Run it by hand in a terminal:
//   build/release/bench/capability_pass [cases] [folder]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/large_data_file.h"
#include "host/arena.h"
#include "host/far_address.h"
#include "host/terminal.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/screen/window_stack.h"
#include "modlib/ui/session/screen_port.h"
#include "modlib/ui/session/start_panel.h"
#include "pro/capability/capability_sample.h"
#include "pro/module_state.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int32_t kEvery = 500;

float value_of(int32_t c, int v) {
    const int32_t k = c + 1;
    if (v == 0) return k % kEvery == 0 && k <= process::kLastCapabilityCase ? float(k % 997) * 0.01f + 50.0f
                                                                            : bench::kMissingCode;
    return float(v);
}

}  // namespace

int main(int argc, char** argv) {
    const int32_t cases = argc > 1 ? std::atoi(argv[1]) : 2'500'000;
    const std::string folder = argc > 2 ? argv[2] : "/tmp";
    const std::string name = folder + "/CAPPASS.QRX";
    modlib::install_screen_port();
    // The progress window of the pass saves the screen under it on the window stack.
    auto* stack = static_cast<uint8_t*>(host::place_in_data_segment(modlib::kWindowStackBytes));
    if (stack) modlib::init_window_stack(host::far_address_of(stack + modlib::kWindowStackBytes));
    if (bench::write_large_file(name, cases, "CAPABILITY PASS BENCHMARK", value_of) != 0) {
        host::terminal_restore();
        std::fprintf(stderr, "capability_pass: %s could not be written\n", name.c_str());
        return 1;
    }
    auto& s = modlib::session_block();
    s.data_unit = bench::kUnit;
    std::memcpy(s.data_file_name, bench::field40(name).data(), 40);
    if (modlib::open_session_data_file(process::process_data_file_work()) != 0) {
        host::terminal_restore();
        std::fprintf(stderr, "capability_pass: %s could not be opened\n", name.c_str());
        return 1;
    }
    process::capability_sample().variable = 1;
    double best = 1e9;
    int16_t status = 0, too_many = 0;
    for (int round = 0; round < 3; ++round) {
        const auto start = Clock::now();
        process::read_capability_data(status, too_many);
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    modlib::close_all_units();
    host::terminal_restore();
    const process::CapabilitySample& sample = process::capability_sample();
    std::printf("cases %d: status %d, %d valid values, mean %.6f, sd %.6f\n", cases, status,
                sample.n, sample.mean, sample.sd);
    std::printf("capability pass %.3f s (best of three)\n", best);
    std::remove(name.c_str());
    return status == 0 ? 0 : 1;
}

// Full passes over large data files, each timed against cat on the same warm file: a file of
// 10 single-precision variables is written by the package's own writer (2,500,000 cases,
// about 100 MB, then 25,000,000 cases, about 1 GB; or the cases asked for), then read case by
// case through read_case with the break poll of a real session, computing the mean and
// standard deviation of the first variable; the file is removed after its pass. Run it by
// hand in a terminal (the break poll then looks at the terminal):
//   build/release/bench/data_pass [cases] [folder]
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/large_data_file.h"
#include "host/programs.h"
#include "host/terminal.h"
#include "modlib/core/data/data_file.h"
#include "modlib/core/data/data_file_format.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/session/screen_port.h"

namespace {

using namespace modlib;
using Clock = std::chrono::steady_clock;

using bench::Blocks;
using bench::field40;
using bench::kUnit;
using bench::kVariables;

float value_of(int32_t c, int v) { return float(c % 1000) * 0.5f + float(v); }

int write_file(const std::string& name, int32_t cases) {
    return bench::write_large_file(name, cases, "DATA PASS BENCHMARK", value_of);
}

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

struct PassResult {
    double sum = 0, sum_sq = 0;
    int32_t used = 0;
};

// Opens the file and reads every case as an analysis does; false when it cannot be opened.
bool pass(const std::string& name, PassResult& result) {
    int32_t found = 0;
    int16_t variables = 0;
    int name_position = 0;
    int16_t blocks = 5;
    BlockTable table{};
    Blocks read_into;
    const BlockBuffers b = read_into.buffers();
    const std::string name40 = field40(name);
    DataFileRequest request;
    request.unit = kUnit;
    request.file_name = name40.c_str();
    if (open_data_file(request, found, variables, name_position, blocks, table, b) != 0)
        return false;
    auto& s = session_block();
    s.data_unit = kUnit;
    s.variable_count = variables;
    s.case_count = found;
    std::vector<uint8_t> buffer(8 + size_t(variables) * 8);
    result = PassResult{};
    for (int32_t c = 1; c <= found; ++c) {
        if (read_case(c, buffer.data()) != kCaseUse) continue;
        float x;
        std::memcpy(&x, buffer.data() + 8, 4);
        result.sum += x;
        result.sum_sq += double(x) * x;
        ++result.used;
    }
    close_unit(kUnit);
    return true;
}

constexpr int kRounds = 5;

struct Timing {
    double cat_seconds = 1e9, pass_seconds = 1e9;
    PassResult result;
};

// Warms the file, then the best of five for cat and for the pass: the machine's other work
// adds to single runs. False when the file cannot be opened.
bool time_passes(const std::string& name, Timing& timing) {
    host::run_command_line("cat '" + name + "' > /dev/null");
    for (int round = 0; round < kRounds; ++round) {
        auto start = Clock::now();
        host::run_command_line("cat '" + name + "' > /dev/null");
        timing.cat_seconds = std::min(timing.cat_seconds, seconds_since(start));
        start = Clock::now();
        if (!pass(name, timing.result)) return false;
        timing.pass_seconds = std::min(timing.pass_seconds, seconds_since(start));
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int32_t> sizes = {2'500'000, 25'000'000};
    if (argc > 1) sizes = {int32_t(std::atoi(argv[1]))};
    const std::string folder = argc > 2 ? argv[2] : "/tmp";
    const std::string name = folder + "/DATAPASS.QRX";
    install_screen_port();
    std::vector<std::string> lines;
    for (const int32_t cases : sizes) {
        if (write_file(name, cases) != 0) {
            host::terminal_restore();
            std::remove(name.c_str());
            std::fprintf(stderr, "data_pass: %s could not be written\n", name.c_str());
            return 1;
        }
        Timing t;
        const bool opened = time_passes(name, t);
        std::remove(name.c_str());
        if (!opened) {
            host::terminal_restore();
            std::fprintf(stderr, "data_pass: %s could not be opened\n", name.c_str());
            return 1;
        }
        const PassResult& r = t.result;
        const double mean = r.sum / r.used;
        const double sd = std::sqrt((r.sum_sq - r.used * mean * mean) / (r.used - 1));
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        char line[200];
        std::snprintf(line, sizeof line, "cases %d (%.0f MB), variables %d: mean %.6f, sd %.6f\n",
                      r.used, double(cases) * kVariables * 4 / 1e6, int(kVariables), mean, sd);
        lines.push_back(line);
        std::snprintf(line, sizeof line,
                      "  cat %.3f s, pass %.3f s: %.2f times cat; largest memory %ld KiB\n",
                      t.cat_seconds, t.pass_seconds, t.pass_seconds / t.cat_seconds, usage.ru_maxrss);
        lines.push_back(line);
    }
    host::terminal_restore();
    for (const std::string& line : lines) std::fputs(line.c_str(), stdout);
    return 0;
}

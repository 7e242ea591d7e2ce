// A full pass over a large data file, timed against cat on the same warm file: the file is
// written by the package's own writer (2,500,000 cases of 10 single-precision variables by
// default, about 100 MB), then read case by case through read_case with the break poll of
// a real session, computing the mean and standard deviation of the first variable. Run it
// by hand in a terminal (the break poll then looks at the terminal):
//   build/release/bench/data_pass [cases] [folder]
#include <sys/resource.h>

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

}  // namespace

int main(int argc, char** argv) {
    const int32_t cases = argc > 1 ? std::atoi(argv[1]) : 2'500'000;
    const std::string folder = argc > 2 ? argv[2] : "/tmp";
    const std::string name = folder + "/DATAPASS.QRX";
    install_screen_port();
    if (write_file(name, cases) != 0) {
        std::fprintf(stderr, "data_pass: %s could not be written\n", name.c_str());
        return 1;
    }
    // Warm the file, then the best of three for cat and for the pass: the machine's other
    // work adds to single runs.
    host::run_command_line("cat '" + name + "' > /dev/null");
    double cat_seconds = 1e9, pass_seconds = 1e9;
    PassResult result;
    for (int round = 0; round < 3; ++round) {
        auto start = Clock::now();
        host::run_command_line("cat '" + name + "' > /dev/null");
        cat_seconds = std::min(cat_seconds, seconds_since(start));
        start = Clock::now();
        if (!pass(name, result)) {
            host::terminal_restore();
            std::fprintf(stderr, "data_pass: %s could not be opened\n", name.c_str());
            return 1;
        }
        pass_seconds = std::min(pass_seconds, seconds_since(start));
    }
    host::terminal_restore();
    const double sum = result.sum, sum_sq = result.sum_sq;
    const int32_t used = result.used;
    const int variables = kVariables;

    const double mean = sum / used;
    const double sd = std::sqrt((sum_sq - used * mean * mean) / (used - 1));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("cases %d, variables %d: mean %.6f, sd %.6f\n", used, variables, mean, sd);
    std::printf("cat %.3f s, pass %.3f s: %.2f times cat; largest memory %ld KiB\n", cat_seconds,
                pass_seconds, pass_seconds / cat_seconds, usage.ru_maxrss);
    std::remove(name.c_str());
    return 0;
}

// The fuzz target without libFuzzer: every file named on the command line, and every file in
// a folder named there, run once through the target in name order. An input that breaks
// the target ends the run as it would end the fuzzer's (a sanitizer's report, an abort).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_target.h"

namespace fs = std::filesystem;

namespace {

int run_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", file.c_str());
        return 1;
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::fprintf(stderr, "%s\n", file.c_str());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        std::error_code ec;
        if (fs::is_directory(argv[i], ec)) {
            std::vector<fs::path> in_folder;
            for (const auto& entry : fs::directory_iterator(argv[i]))
                if (entry.is_regular_file()) in_folder.push_back(entry.path());
            if (in_folder.empty()) {
                std::fprintf(stderr, "%s: no inputs\n", argv[i]);
                return 1;
            }
            std::sort(in_folder.begin(), in_folder.end());
            files.insert(files.end(), in_folder.begin(), in_folder.end());
        } else {
            files.emplace_back(argv[i]);
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: %s FILE|FOLDER...\n", argv[0]);
        return 2;
    }
    int failed = 0;
    for (const fs::path& file : files) failed |= run_file(file);
    std::fprintf(stderr, "%zu inputs\n", files.size());
    return failed;
}

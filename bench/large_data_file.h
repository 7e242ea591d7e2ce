// The large data file of the benchmarks: 10 single-precision variables written by the
// package's own writer in pieces of 4,096 cases, each value from the caller's function
// (-1e30, the variables' missing-data code, for a missing one).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "modlib/core/data/data_file.h"
#include "modlib/core/data/data_file_format.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/dos/units.h"

namespace bench {

constexpr int16_t kVariables = 10;
constexpr int kUnit = 3;
constexpr float kMissingCode = -1e30f;

inline std::string field40(const std::string& name) {
    std::string f(40, ' ');
    f.replace(0, std::min<size_t>(name.size(), 40), name);
    return f;
}

// The file's five blocks, to write or to read into.
struct Blocks {
    modlib::SizesRecord sizes{};
    char header[modlib::kHeaderTextLength];
    char names[kVariables * 8 + 1];
    int16_t formats[kVariables];
    float missing[kVariables];
    modlib::BlockBuffers buffers() {
        modlib::BlockBuffers b{};
        b[0] = {&sizes, sizeof sizes};
        b[1] = {header, sizeof header};
        b[2] = {names, kVariables * 8};
        b[3] = {formats, sizeof formats};
        b[4] = {missing, sizeof missing};
        return b;
    }
};

// Value of variable v (0-based) in case c (0-based).
using ValueOf = float (*)(int32_t c, int v);

// The header and blocks, then the cases: 0 done.
inline int write_large_file(const std::string& name, int32_t cases, const char* header, ValueOf value) {
    using namespace modlib;
    Blocks blocks_in;
    std::memset(blocks_in.header, ' ', sizeof blocks_in.header);
    std::memcpy(blocks_in.header, header, std::min<size_t>(std::strlen(header), sizeof blocks_in.header));
    for (int v = 0; v < kVariables; ++v) std::snprintf(blocks_in.names + 8 * v, 9, "V%-7d", v + 1);
    for (auto& f : blocks_in.formats) f = 103;
    for (auto& m : blocks_in.missing) m = kMissingCode;
    const BlockBuffers b = blocks_in.buffers();
    BlockTable table{};
    int16_t blocks = 0;
    int status = 999;
    const std::string name40 = field40(name);
    NewDataFile file;
    file.unit = kUnit;
    file.cases = cases;
    file.variables = kVariables;
    file.file_name = name40.c_str();
    if (write_data_file_header(file, blocks, table, b, status) != 0) return 1;
    constexpr int32_t kPiece = 4096;
    std::vector<float> values(size_t(kPiece) * kVariables);
    int64_t position = file_layout().case_offset;
    for (int32_t first = 0; first < cases; first += kPiece) {
        const int32_t n = std::min(kPiece, cases - first);
        for (int32_t c = 0; c < n; ++c)
            for (int v = 0; v < kVariables; ++v) values[size_t(c) * kVariables + size_t(v)] = value(first + c, v);
        const int32_t bytes = n * kVariables * 4;
        if (write_unit_at(kUnit, position, values.data(), bytes) != 0) return 1;
        position += bytes;
    }
    return close_unit(kUnit);
}

}  // namespace bench

// Data files for program runs, written byte by byte in the package's format: the header, the
// five blocks of a file without labels, and the cases from offset 512.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace exp_test {

struct DataFileSpec {
    std::string header;              // at most 80 characters
    std::vector<std::string> names;  // at most 8 characters each
    std::vector<std::vector<double>> cases;
    int value_size = 4;              // 4 or 8
    int32_t type = -9876;
};

inline std::string data_file_bytes(const DataFileSpec& spec) {
    std::string out;
    auto put = [&](const void* p, size_t n) { out.append(static_cast<const char*>(p), n); };
    auto i32 = [&](int32_t v) { put(&v, 4); };
    auto i16 = [&](int16_t v) { put(&v, 2); };
    auto text = [&](const std::string& s, size_t width) {
        std::string t = s.substr(0, width);
        t.resize(width, ' ');
        out += t;
    };
    auto value = [&](double v) {
        if (spec.value_size == 8) {
            put(&v, 8);
        } else {
            const float f = float(v);
            put(&f, 4);
        }
    };
    const int nv = int(spec.names.size());
    out += "QRX ";
    i32(spec.type);
    i32(int32_t(spec.cases.size()));
    i32(nv);
    i32(spec.value_size);
    i32(5);
    for (int length : {20, 80, 8 * nv, 2 * nv, spec.value_size * nv}) i16(int16_t(length));
    out.append(20, '\0');
    text(spec.header, 80);
    for (const auto& name : spec.names) text(name, 8);
    for (int v = 0; v < nv; ++v) i16(int16_t(8 | (2 << 8)));
    for (int v = 0; v < nv; ++v) value(-9999.0);
    out.resize(512, '\0');
    for (const auto& row : spec.cases)
        for (double v : row) value(v);
    return out;
}

// The demo configuration with another data file named in it (the name in 9 characters).
inline std::string config_naming(const std::string& demo_config, const std::string& name9) {
    std::string c = demo_config;
    const size_t at = c.find("PLANT.QRX");
    if (at != std::string::npos) c.replace(at, 9, (name9 + std::string(9, ' ')).substr(0, 9));
    return c;
}

}  // namespace exp_test

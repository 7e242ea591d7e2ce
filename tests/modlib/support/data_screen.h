// Data files for the screen tests, laid out byte by byte: variables with their values case by
// case (4 or 8 bytes), missing-data codes, optional case names and value labels of one
// variable; their opening as a module's data file, as the start panel opens it; and a
// headless screen in a folder of its own to open them in.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "modlib/core/data/data_file.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/session/screen_port.h"
#include "modlib/ui/session/start_panel.h"
#include "tests/modlib/ui/screen/screen_support.h"

namespace screen_test {

using Value = std::optional<double>;  // nullopt: the missing value
inline const Value kMissing = std::nullopt;

struct TestFile {
    std::vector<std::string> names;
    std::vector<std::vector<Value>> cases;
    int value_size = 4;
    std::vector<std::string> case_names;     // empty: the file has none
    int labelled_variable = 0;               // 1-based; 0: no value labels
    std::vector<std::pair<float, std::string>> labels;
    std::vector<double> missing_codes;       // per variable; empty: all the missing value

    std::vector<uint8_t> bytes() const {
        std::vector<uint8_t> b;
        auto put = [&](const void* p, size_t n) {
            auto c = static_cast<const uint8_t*>(p);
            b.insert(b.end(), c, c + n);
        };
        auto i16 = [&](int16_t v) { put(&v, 2); };
        auto i32 = [&](int32_t v) { put(&v, 4); };
        auto text = [&](const std::string& s, size_t w) {
            std::string t = s.substr(0, w);
            t.resize(w, ' ');
            put(t.data(), w);
        };
        auto value = [&](Value v) {
            if (value_size == 8) {
                uint64_t bits = ~uint64_t(0);
                if (v) std::memcpy(&bits, &*v, 8);
                put(&bits, 8);
            } else {
                uint32_t bits = ~uint32_t(0);
                float f = v ? float(*v) : 0.0f;
                if (v) std::memcpy(&bits, &f, 4);
                put(&bits, 4);
            }
        };
        const int nv = int(names.size());
        const bool with_labels = labelled_variable > 0;
        const int32_t nd = case_names.empty() ? 0 : 20;
        put("QRX ", 4);
        i32(-9876);
        i32(int32_t(cases.size()));
        i32(nv);
        i32(value_size);
        i32(with_labels ? 7 : 5);
        i16(20);
        i16(80);
        i16(int16_t(8 * nv));
        i16(int16_t(2 * nv));
        i16(int16_t(value_size * nv));
        if (with_labels) {
            i16(int16_t(2 * nv));
            i16(int16_t(4 * nv));
        }
        i32(0);
        i32(with_labels ? int32_t(14 * labels.size()) : 0);
        i32(0);
        i32(nd);
        i16(0);
        i16(0);
        text("Chart test file", 80);
        for (const auto& n : names) text(n, 8);
        for (int v = 0; v < nv; ++v) i16(0x0308);
        for (int v = 0; v < nv; ++v)
            value(missing_codes.empty() ? kMissing : Value(missing_codes[size_t(v)]));
        if (with_labels) {
            for (int v = 1; v <= nv; ++v) i16(int16_t(v == labelled_variable ? labels.size() : 0));
            for (int v = 1; v <= nv; ++v) i32(0);
            for (const auto& l : labels) {
                put(&l.first, 4);
                text(l.second, 8);
                i16(-1);
            }
        }
        b.resize((b.size() + 511) / 512 * 512, 0);
        for (size_t c = 0; c < cases.size(); ++c) {
            if (nd > 0) text(c < case_names.size() ? case_names[c] : "", size_t(nd));
            for (Value v : cases[c]) value(v);
        }
        return b;
    }
};

// The buffers a test file opens into when the test has none of a module's.
inline modlib::DataFileWork& test_file_work() {
    static modlib::DataFileWork work;
    return work;
}

// The file written in the current directory and opened on unit 3 into the data file
// buffers; the session then holds its counts and status 3.
inline bool open_test_file(const std::string& name, const TestFile& file,
                           modlib::DataFileWork& work = test_file_work()) {
    const std::vector<uint8_t> bytes = file.bytes();
    std::ofstream(name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    static int16_t counts[modlib::kMaxVariables];
    static int32_t offsets[modlib::kMaxVariables];
    modlib::BlockBuffers b{};
    b[0] = {&work.sizes, int32_t(sizeof work.sizes)};
    b[1] = {work.header, int32_t(sizeof work.header)};
    b[2] = {work.names, int32_t(sizeof work.names)};
    b[3] = {work.formats, int32_t(sizeof work.formats)};
    b[4] = {work.missing, int32_t(sizeof work.missing)};
    b[5] = {counts, int32_t(sizeof counts)};
    b[6] = {offsets, int32_t(sizeof offsets)};
    auto& s = modlib::session_block();
    s.data_unit = 3;
    work.blocks = 7;
    int32_t cases = 0;
    int16_t variables = 0;
    std::string field = name;
    field.resize(41, ' ');
    if (modlib::open_data_file(modlib::DataFileRequest{.unit = 3, .file_name = field.c_str()},
                               cases, variables, work.name_position, work.blocks, work.table, b) != 0)
        return false;
    s.case_count = cases;
    s.variable_count = variables;
    s.data_file_status = 3;
    s.selection_on = 0;
    return true;
}

// Columns col to col + n - 1 (1-based) of row r of a dumped screen, every character that is
// not ASCII (frames, arrows) as "#".
inline std::string plain_cells(const Screen& s, int r, int col, int n) {
    std::string plain;
    if (r >= 1 && size_t(r) <= s.size())
        for (unsigned char c : s[size_t(r - 1)]) {
            if (c < 0x80) plain += char(c);
            else if ((c & 0xC0) != 0x80) plain += '#';
        }
    plain.resize(std::max(plain.size(), size_t(col + n)), ' ');
    return plain.substr(size_t(col - 1), size_t(n));
}

// A headless screen with the library's screen port in a folder of its own (the current
// directory), weighting off; the units closed afterwards.
class DataScreen : public HeadlessScreen {
protected:
    void SetUp() override {
        start("");
        modlib::install_screen_port();
        ASSERT_EQ(chdir(folder_.path().c_str()), 0);
        modlib::weight_state().on = 0;
    }
    void TearDown() override { modlib::close_all_units(); }
    void keys(const std::string& k) { testing_support::write_file(path("keys.txt"), k); }
};

}  // namespace screen_test

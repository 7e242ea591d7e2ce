// A raw-data file with long names, value labels and label texts, laid out byte by byte, and
// its opening on the session's data unit: for the readers and printers of labels.
#pragma once

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "modlib/core/data/data_file.h"
#include "modlib/core/data/data_file_format.h"
#include "modlib/core/session/session_block.h"

namespace testing_support {

struct LabelSpec {
    float value = 0;
    std::string label;
    std::string text;  // empty: the label has no long text
};

struct VariableSpec {
    std::string name;
    std::string long_name;  // empty: none
    std::vector<LabelSpec> labels;
};

// Little-endian values and blank-padded texts.
struct FileBytes {
    std::vector<uint8_t> b;
    FileBytes& put(const void* p, size_t n) {
        auto c = static_cast<const uint8_t*>(p);
        b.insert(b.end(), c, c + n);
        return *this;
    }
    FileBytes& u8(uint8_t v) { return put(&v, 1); }
    FileBytes& i16(int16_t v) { return put(&v, 2); }
    FileBytes& i32(int32_t v) { return put(&v, 4); }
    FileBytes& f32(float v) { return put(&v, 4); }
    FileBytes& text(const std::string& s, size_t width) {
        std::string t = s.substr(0, width);
        t.resize(width, ' ');
        return put(t.data(), width);
    }
};

// Single precision, `cases` cases of zeros, every missing-data code the missing value.
inline std::vector<uint8_t> labelled_file(const std::vector<VariableSpec>& vars, int cases = 1) {
    const int nv = int(vars.size());
    FileBytes names, labels, texts;
    std::vector<int16_t> counts;
    std::vector<int32_t> offsets, text_offsets;
    for (int v = 0; v < nv; ++v) {
        const VariableSpec& var = vars[size_t(v)];
        if (!var.long_name.empty())
            names.i16(int16_t(v + 1)).u8(uint8_t(var.long_name.size()))
                .put(var.long_name.data(), var.long_name.size());
        counts.push_back(int16_t(var.labels.size()));
        offsets.push_back(int32_t(labels.b.size()));
        const int32_t record = int32_t(texts.b.size());
        text_offsets.push_back(record);
        for (const LabelSpec& l : var.labels) {
            int16_t link = -1;
            if (!l.text.empty()) {
                link = int16_t(texts.b.size() - size_t(record));
                texts.i32(0).u8(uint8_t(l.text.size())).put(l.text.data(), l.text.size());
            }
            labels.f32(l.value).text(l.label, 8).i16(link);
        }
    }
    text_offsets.push_back(int32_t(texts.b.size()));
    // Blocks 6 and 7 only with value labels, block 8 only with label texts.
    const bool with_labels = !labels.b.empty();
    const bool with_texts = with_labels && !texts.b.empty();
    FileBytes f;
    f.put("QRX ", 4).i32(-9876).i32(cases).i32(nv).i32(4).i32(5 + (with_labels ? 2 : 0) +
                                                               (with_texts ? 1 : 0));
    f.i16(20).i16(80).i16(int16_t(8 * nv)).i16(int16_t(2 * nv)).i16(int16_t(4 * nv));
    if (with_labels) f.i16(int16_t(2 * nv)).i16(int16_t(4 * nv));
    if (with_texts) f.i16(int16_t(4 * nv + 4));
    f.i32(int32_t(names.b.size())).i32(int32_t(labels.b.size()));
    f.i32(with_texts ? int32_t(texts.b.size()) : 0);
    f.i32(0).i16(0).i16(0);
    f.text("Labelled file", 80);
    for (const auto& var : vars) f.text(var.name, 8);
    for (int v = 0; v < nv; ++v) f.i16(0x0208);
    for (int v = 0; v < nv; ++v) f.i32(-1);
    if (with_labels) {
        for (int16_t c : counts) f.i16(c);
        for (int32_t o : offsets) f.i32(o);
    }
    if (with_texts)
        for (int32_t t : text_offsets) f.i32(t);
    f.put(names.b.data(), names.b.size());
    f.put(labels.b.data(), labels.b.size());
    if (with_texts) f.put(texts.b.data(), texts.b.size());
    f.b.resize((f.b.size() + 511) / 512 * 512, 0);
    f.b.resize(f.b.size() + size_t(cases) * size_t(nv) * 4, 0);
    return f.b;
}

// The file written under `name` in the current directory and opened on unit 3 as the
// session's data file; false when the open refused it.
class OpenedDataFile {
public:
    bool open(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream(name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        modlib::BlockBuffers b{};
        b[0] = {&sizes_, sizeof sizes_};
        b[1] = {header_, sizeof header_};
        b[2] = {names_, sizeof names_};
        b[3] = {formats_, sizeof formats_};
        b[4] = {missing_, sizeof missing_};
        b[5] = {counts_, sizeof counts_};
        b[6] = {offsets_, sizeof offsets_};
        b[7] = {texts_, sizeof texts_};
        modlib::BlockTable table{};
        int16_t blocks = 8;
        int32_t cases = 0;
        int16_t variables = 0;
        int name_position = 0;
        std::string field = name;
        field.resize(41, ' ');
        modlib::session_block().data_unit = 3;
        return modlib::open_data_file(modlib::DataFileRequest{.unit = 3, .file_name = field.c_str()},
                                      cases, variables, name_position, blocks, table, b) == 0;
    }

private:
    modlib::SizesRecord sizes_{};
    char header_[80]{};
    char names_[modlib::kMaxVariables * 8]{};
    int16_t formats_[modlib::kMaxVariables]{};
    uint8_t missing_[modlib::kMaxVariables * 8]{};
    int16_t counts_[modlib::kMaxVariables]{};
    int32_t offsets_[modlib::kMaxVariables]{};
    int32_t texts_[modlib::kMaxVariables + 1]{};
};

}  // namespace testing_support

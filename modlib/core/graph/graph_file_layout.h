// What the writer and the reader of graph and style files agree on besides the records
// themselves: magic bytes, the sizes of the optional parts, the markers, and the rules that
// every text of a record ends within its field and that no real is infinite.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "modlib/core/graph/graph_records.h"

namespace modlib {

constexpr uint8_t kGraphFileMagic[4] = {5, 4, 3, 6};
constexpr uint8_t kStyleFileMagic[4] = {5, 5, 3, 3};
constexpr int kGeneralBytes = 26;        // context bytes 0 to 25
constexpr int kExtraRecordBytes = 20;
constexpr int kWorkRecordBytes = 620;
constexpr int kExtraDataBytes = 4;
constexpr int kScaleTablesInFile = 4;
constexpr uint8_t kPartPresent = '1';
constexpr uint8_t kPartAbsent = '0';
constexpr uint8_t kFileEnd = '0';

// A whole graph or style file of at most about `largest` bytes: 0, 602 or 603.
int read_graph_file_bytes(const char* name, std::vector<uint8_t>& bytes, uint32_t largest);
// 0 when the bytes are a graph file that the reader takes into a context of that kind, else
// its refusal (603, 604 or 607); the writer asks it too, so that it never writes a file
// that the reader refuses.
int check_graph_file_bytes(const std::vector<uint8_t>& bytes, uint8_t kind);

// A real that the drawing can place: finite, or a NaN (a missing value, which it leaves out).
inline bool placeable(float value) { return !std::isinf(value); }
inline bool placeable(std::initializer_list<float> values) {
    return std::all_of(values.begin(), values.end(), [](float v) { return placeable(v); });
}
inline bool placeable(const OutputOptions& o) {
    return placeable({o.left_margin, o.top_margin, o.width, o.height});
}

inline bool text_ends_in(const char* field, size_t bytes) {
    return std::memchr(field, 0, bytes) != nullptr;
}
inline bool texts_end(const TitleRecord& t) { return text_ends_in(t.text, sizeof t.text); }
inline bool texts_end(const GraphLabel& l) { return text_ends_in(l.text, sizeof l.text); }
inline bool texts_end(const PlotRecord& p) {
    return text_ends_in(p.legend1, sizeof p.legend1) && text_ends_in(p.legend2, sizeof p.legend2);
}
inline bool texts_end(const ScaleValueTable& table) {
    for (const auto& text : table.texts)
        if (!text_ends_in(text, sizeof text)) return false;
    return true;
}

}  // namespace modlib

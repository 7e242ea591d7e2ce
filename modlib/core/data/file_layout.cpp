// The data-file layout, its block tables, element access and the weight state.
#include "modlib/core/data/file_layout.h"

#include <cstring>

namespace modlib {
namespace {

FileLayout g_saved_layout{};

}  // namespace

// Both are reached for every case read: built at compile time, not guarded at each call.
constinit FileLayout detail::g_layout = [] {
    FileLayout l{};
    l.value_size = 4;
    return l;
}();

constinit WeightState detail::g_weight = [] {
    WeightState w{};
    for (char& c : w.name) c = ' ';
    return w;
}();

const char* file_type_name(int32_t type) {
    switch (type) {
        case kRawDataFile: return "RAW data";
        case kMatrixFile: return "M A T R I X ";
        case kSelectionFile: return "SELECT cond.";
        case kTransformationFile: return "TRANS/RECOD.";
        default: return nullptr;
    }
}

void compute_file_layout(int16_t variables) {
    FileLayout& l = file_layout();
    l.has_long_names = l.name_area_size > 0;
    l.has_value_labels = l.label_area_size > 0;
    l.has_label_texts = l.text_area_size > 0;
    l.has_case_names = l.case_name_size > 0;
    l.double_values = l.value_size == 8;
    const int nv = variables;
    int base = (l.value_size + 10) * nv + 134;
    int block6 = base;
    int blocks_end = base;
    if (l.has_value_labels) {
        block6 += 4;
        blocks_end += 6 * nv + 4;
    }
    if (l.has_label_texts) {
        block6 += 2;
        blocks_end += 4 * nv + 6;
    }
    l.block6_offset = int16_t(block6);
    l.name_area_offset = int16_t(blocks_end);
    l.label_area_offset = int16_t(l.name_area_offset + l.name_area_size);
    l.text_area_offset = l.label_area_offset + l.label_area_size;
    int32_t end = l.text_area_offset + l.text_area_size;
    l.case_offset = ((end - 1) / kCaseAlignment + 1) * kCaseAlignment;
}

void load_file_layout(const SizesRecord& sizes, int16_t variables) {
    FileLayout& l = file_layout();
    l.name_area_size = int16_t(sizes.name_area_size);
    l.label_area_size = sizes.label_area_size;
    l.text_area_size = sizes.text_area_size;
    l.case_name_size = int16_t(sizes.case_name_size);
    compute_file_layout(variables);
}

void store_file_layout(int16_t variables, SizesRecord& sizes) {
    const FileLayout& l = file_layout();
    sizes.name_area_size = l.name_area_size;
    sizes.label_area_size = l.label_area_size;
    sizes.text_area_size = l.text_area_size;
    sizes.case_name_size = l.case_name_size;
    compute_file_layout(variables);
}

void keep_file_layout(int flag) {
    if (flag == 0) g_saved_layout = file_layout();
    else file_layout() = g_saved_layout;
}

void block_lengths(int32_t type, int16_t variables, int16_t value_size, int16_t& blocks,
                   BlockTable& table) {
    const int nv = variables;
    table[0] = 20;
    table[1] = kHeaderTextLength;
    table[2] = int16_t(8 * nv);
    table[3] = int16_t(2 * nv);
    const FileLayout& l = file_layout();
    switch (type) {
        case kRawDataFile:
            blocks = 5;
            table[4] = int16_t(nv * value_size);
            if (l.has_value_labels) {
                blocks = 7;
                table[5] = int16_t(2 * nv);
                table[6] = int16_t(4 * nv);
                if (l.has_label_texts) {
                    blocks = 8;
                    table[7] = int16_t(4 * nv + 4);
                }
            }
            break;
        case kMatrixFile:
            blocks = 6;
            table[4] = int16_t(2 * nv);
            table[5] = int16_t(nv * value_size);
            break;
        case kSelectionFile: blocks = 2; break;
        default: break;
    }
}

int16_t data_offset(const BlockTable& table, int16_t blocks) {
    int n = blocks < 0 ? 0 : (blocks > kMaxBlocks ? kMaxBlocks : blocks);
    int16_t s = int16_t(24 + 2 * blocks);
    for (int i = 0; i < n; ++i) s = int16_t(s + table[size_t(i)]);
    return int16_t(((s - 1) / kCaseAlignment + 1) * kCaseAlignment);
}

int32_t value_position(int k) {
    const int vs = file_layout().value_size;
    return k * vs - vs + 1;
}

void put_value_element(const void* value, void* array, int k) {
    const int vs = file_layout().value_size == 8 ? 8 : 4;
    std::memcpy(static_cast<uint8_t*>(array) + (k - 1) * vs, value, size_t(vs));
}

void copy_value_element(const void* source, int i, void* destination, int j) {
    const int vs = file_layout().value_size == 8 ? 8 : 4;
    std::memmove(static_cast<uint8_t*>(destination) + (j - 1) * vs,
                 static_cast<const uint8_t*>(source) + (i - 1) * vs, size_t(vs));
}

}  // namespace modlib

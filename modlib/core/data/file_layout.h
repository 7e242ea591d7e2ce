// The open data file's layout (areas, case offset, value size), its save copy, and the
// case weight state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "modlib/core/data/data_file_format.h"

namespace modlib {

struct [[gnu::packed]] FileLayout {
    uint8_t has_long_names;
    uint8_t has_value_labels;
    uint8_t has_label_texts;
    uint8_t has_case_names;
    uint8_t double_values;
    int16_t block6_offset;
    int16_t name_area_offset;  // end of the blocks
    int32_t label_area_offset;
    int32_t text_area_offset;
    int32_t case_offset;
    int16_t name_area_size;    // NA
    int32_t label_area_size;   // NB
    int32_t text_area_size;    // NC
    int16_t case_name_size;    // ND
    int16_t value_size;        // 4 or 8
};
static_assert(sizeof(FileLayout) == 35);
static_assert(offsetof(FileLayout, block6_offset) == 5);
static_assert(offsetof(FileLayout, case_offset) == 17);
static_assert(offsetof(FileLayout, value_size) == 33);

namespace detail {
extern FileLayout g_layout;
}
// Inline, as the weight state below: a data pass reaches both for every case.
inline FileLayout& file_layout() { return detail::g_layout; }

// Derives the flags and offsets from NA, NB, NC, ND and the value size.
void compute_file_layout(int16_t variables);
// NA, NB, NC and ND from a sizes record, then compute.
void load_file_layout(const SizesRecord& sizes, int16_t variables);
// The layout's sizes into a sizes record (other fields untouched), then compute.
void store_file_layout(int16_t variables, SizesRecord& sizes);
// 0 saves the layout, 1 restores the saved one.
void keep_file_layout(int flag);

struct [[gnu::packed]] WeightState {
    uint8_t on;
    uint8_t kept;          // cleared when the user switches weighting off
    int16_t variable;      // 1-based
    float weight_single;   // the current case's weight
    double weight_double;
    char name[8];
};
static_assert(sizeof(WeightState) == 24);
static_assert(offsetof(WeightState, weight_double) == 8);

namespace detail {
extern WeightState g_weight;
}
inline WeightState& weight_state() { return detail::g_weight; }

// Element access in the file's precision; k is 1-based (V0 array: k = j + 1 is Vj).
int32_t value_position(int k);
// Inline: analyses take their values from every case this way.
inline void get_case_value(void* value, const void* array, int k) {
    const int vs = file_layout().value_size == 8 ? 8 : 4;
    const auto* element = static_cast<const uint8_t*>(array) + (k - 1) * vs;
    if (vs == 8) std::memcpy(value, element, 8);
    else std::memcpy(value, element, 4);
}
void put_value_element(const void* value, void* array, int k);
void copy_value_element(const void* source, int i, void* destination, int j);

}  // namespace modlib

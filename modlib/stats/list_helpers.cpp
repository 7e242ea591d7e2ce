// Swaps, reversal, list-entry removal, logical arrays and pair-list padding.
#include "modlib/stats/list_helpers.h"

#include <bit>
#include <utility>

#include "modlib/stats/result_markers.h"

namespace modlib {
namespace {

constexpr int32_t kPairsInBlock = 10;

template <class T>
void pad_pairs(int32_t& count, int32_t start, T* list, T missing) {
    // list is 1-based: entry count is list[count - 1]. A negative count names no entry.
    if (count < 0) return;
    for (int32_t added = 0;
         added < kPairsInBlock && (int64_t{count} - start) / 2 < kPairsInBlock - 1; ++added) {
        list[count] = missing;
        list[count + 1] = missing;
        count += 2;
    }
}

}  // namespace

void swap_bytes(uint8_t& a, uint8_t& b) { std::swap(a, b); }
void swap_words(int16_t& a, int16_t& b) { std::swap(a, b); }
void swap_longs(int32_t& a, int32_t& b) { std::swap(a, b); }

void reverse_words(int16_t* list, int16_t n) {
    for (int32_t i = 0, j = int32_t{n} - 1; i < j; ++i, --j) std::swap(list[i], list[j]);
}

void remove_list_entry(int16_t* list, int16_t n, int16_t k) {
    if (k < 1 || k > n) return;
    for (int32_t i = k; i < n; ++i) list[i - 1] = list[i];
}

void set_all_true(uint16_t* logicals, int16_t n) {
    for (int32_t i = 0; i < n; ++i)
        logicals[i] = static_cast<uint16_t>((logicals[i] & 0xFF00u) | 0x0001u);
}

void pad_pair_list(int32_t& count, int32_t start, int32_t* list) {
    pad_pairs(count, start, list, std::bit_cast<int32_t>(kMissingBits));
}

void pad_pair_list(int32_t& count, int32_t start, float* list) {
    pad_pairs(count, start, list, missing_single());
}

}  // namespace modlib

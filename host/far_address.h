// Far addresses as the records store them: 4 bytes, offset then segment, resolved through
// the arena and never kept as host pointers.
#pragma once

#include <cstdint>

namespace host {

struct [[gnu::packed]] FarAddress {
    uint16_t offset = 0;
    uint16_t segment = 0;

    bool is_null() const { return offset == 0 && segment == 0; }
};
static_assert(sizeof(FarAddress) == 4);

// segment * 16 + offset, a 20-bit value in a 32-bit word.
inline uint32_t to_linear(FarAddress a) { return uint32_t(a.segment) * 16u + a.offset; }

// The normalised far address of a linear address: offset 0 to 15.
inline FarAddress linear_to_far(uint32_t linear) {
    return FarAddress{uint16_t(linear & 15u), uint16_t(linear >> 4)};
}

// The host pointer behind a far address in this program's arena; nullptr for the null
// address or one whose bytes do not lie inside the arena.
void* resolve(FarAddress a, uint32_t bytes = 1);

template <class T>
T* resolve_as(FarAddress a) {
    return static_cast<T*>(resolve(a, sizeof(T)));
}

// The normalised far address of a pointer into the arena; the null address for nullptr or
// a pointer outside the arena.
FarAddress far_address_of(const void* p);

}  // namespace host

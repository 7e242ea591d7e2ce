// Far addresses as the records store them: 4 bytes, offset then segment, resolved through
// the arena and never kept as host pointers.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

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

// The command-line form of an address, "%x:%x": segment and offset in lower-case hex
// without leading zeros ("1001:0").
inline std::string format_far_address(FarAddress a) {
    char text[16];
    std::snprintf(text, sizeof text, "%x:%x", unsigned(a.segment), unsigned(a.offset));
    return text;
}

// Reads that form back: 1 to 4 hex digits (either case), ":", 1 to 4 hex digits, nothing
// more. False for anything else.
inline bool parse_far_address(const char* text, FarAddress& a) {
    if (!text) return false;
    unsigned parts[2] = {0, 0};
    for (int part = 0; part < 2; ++part) {
        int count = 0;
        for (; *text && *text != ':'; ++text, ++count) {
            char c = *text;
            unsigned digit = c >= '0' && c <= '9'   ? unsigned(c - '0')
                             : c >= 'a' && c <= 'f' ? unsigned(c - 'a' + 10)
                             : c >= 'A' && c <= 'F' ? unsigned(c - 'A' + 10)
                                                    : 16u;
            if (digit > 15 || count == 4) return false;
            parts[part] = parts[part] * 16u + digit;
        }
        if (count == 0) return false;
        if (part == 0) {
            if (*text != ':') return false;
            ++text;
        }
    }
    if (*text) return false;
    a.segment = uint16_t(parts[0]);
    a.offset = uint16_t(parts[1]);
    return true;
}

}  // namespace host

// Read-ahead of the units: a read fills up to 128 KiB from its position at once, so that a
// pass over a file case by case makes as many reads as copying the file. What was
// read ahead is dropped when anything writes to that file (through any handle), when the
// unit is opened, closed or rewound, and when a program that ran meanwhile changed the file.
#pragma once

#include <cstdint>
#include <cstring>

#include "host/programs.h"

namespace modlib {

constexpr uint32_t kReadAheadBytes = 128 * 1024;

// What a unit holds read ahead (kept here so that a hit costs no call): the file's bytes from
// start to end; end is start when it holds nothing.
struct ReadAheadWindow {
    const uint8_t* bytes = nullptr;
    int64_t start = 0;
    int64_t end = 0;
    uint32_t child_runs = 0;  // the programs run when it was filled
    int16_t handle = -1;
};
extern ReadAheadWindow g_read_ahead[];

// Copies a few bytes (a case of a few dozen values) in 16-byte pieces, the last ones ending at
// the end: no call and no string instruction, which cost more than such a copy itself.
[[gnu::always_inline]] inline void copy_short(void* to, const void* from, uint32_t count) {
    auto* d = static_cast<uint8_t*>(to);
    const auto* s = static_cast<const uint8_t*>(from);
    if (count > 64) {
        std::memcpy(d, s, count);
    } else if (count > 32) {
        std::memcpy(d, s, 16);
        std::memcpy(d + 16, s + 16, 16);
        if (count > 48) std::memcpy(d + 32, s + 32, 16);
        std::memcpy(d + count - 16, s + count - 16, 16);
    } else if (count >= 16) {
        std::memcpy(d, s, 16);
        std::memcpy(d + count - 16, s + count - 16, 16);
    } else if (count >= 8) {
        std::memcpy(d, s, 8);
        std::memcpy(d + count - 8, s + count - 8, 8);
    } else if (count >= 4) {
        std::memcpy(d, s, 4);
        std::memcpy(d + count - 4, s + count - 4, 4);
    } else {
        for (uint32_t i = 0; i < count; ++i) d[i] = s[i];
    }
}

// The bytes when the unit's read-ahead holds all of them and nothing can have changed them;
// false otherwise (read_through then reads). Inline: a data pass asks for every case. The
// read-ahead is the unit's: whatever binds the unit to another handle drops it first, so
// that the unit's own reads need not compare handles.
[[gnu::always_inline]] inline bool read_ahead_of_unit(int unit, int64_t position, void* buffer,
                                                      uint32_t count) {
    const ReadAheadWindow& w = g_read_ahead[unit - 1];
    if (position < w.start || position + count > w.end || w.child_runs != host::child_runs())
        return false;
    copy_short(buffer, w.bytes + (position - w.start), count);
    return true;
}
[[gnu::always_inline]] inline bool read_ahead_hit(int unit, int16_t handle, int64_t position,
                                                  void* buffer, uint32_t count) {
    return g_read_ahead[unit - 1].handle == handle &&
           read_ahead_of_unit(unit, position, buffer, count);
}

// Reads `count` bytes at `position` of the unit's handle into `buffer`; the bytes moved
// (fewer at the end of the file or on an error, which stays in the DOS error word).
uint32_t read_through(int unit, int16_t handle, int64_t position, void* buffer, uint32_t count);

// The unit's read-ahead goes (open, close, rewind).
void drop_read_ahead(int unit);
// A write to the handle: every read-ahead of the same file goes.
void drop_read_ahead_of(int16_t handle);

}  // namespace modlib

// The units' read-ahead buffers.
#include "modlib/core/dos/read_ahead.h"

#include <cstring>
#include <memory>

#include "host/dos_error.h"
#include "host/dos_files.h"
#include "host/programs.h"
#include "modlib/core/dos/dos_layer.h"
#include "modlib/core/dos/units.h"

namespace modlib {

ReadAheadWindow g_read_ahead[kUnits];

namespace {

// Page-aligned: the kernel copies into a buffer that does not start on a cache line several
// times more slowly on some machines.
struct alignas(4096) ReadAheadBytes {
    uint8_t bytes[kReadAheadBytes];
};

// The window (what the inline hit reads) and what only a fill or a check needs.
struct ReadAhead {
    std::unique_ptr<ReadAheadBytes> block;  // taken on the unit's first read
    host::FileStamp stamp;
    bool stamped = false;  // the stamp stands for the file since the unit's last drop
};

ReadAhead g_ahead[kUnits];

constexpr int64_t kFillAlignment = 64;

bool same_file(const host::FileStamp& a, const host::FileStamp& b) {
    return a.size >= 0 && b.size >= 0 && a.device == b.device && a.inode == b.inode;
}

// Whether the bytes still stand: the same handle, and after a program ran, the same file
// unchanged.
bool still_valid(int unit, int16_t handle) {
    ReadAheadWindow& w = g_read_ahead[unit - 1];
    if (w.end == w.start || w.handle != handle) return false;
    const uint32_t runs = host::child_runs();
    if (w.child_runs != runs) {
        if (!(host::dos_file_stamp(handle) == g_ahead[unit - 1].stamp)) return false;
        w.child_runs = runs;
    }
    return true;
}

bool fill(int unit, int16_t handle, int64_t position) {
    ReadAhead& a = g_ahead[unit - 1];
    ReadAheadWindow& w = g_read_ahead[unit - 1];
    // Left uninitialised: only the pages a read fills count against the program's memory.
    if (!a.block) a.block.reset(new ReadAheadBytes);
    const uint32_t runs = host::child_runs();
    // The file as it stands before the first fill since the last drop: a change after that
    // makes the check after a program only more cautious, never lets stale bytes stand, so a
    // pass looks at the file once, not at every fill.
    if (!a.stamped || w.handle != handle || w.child_runs != runs) {
        a.stamp = host::dos_file_stamp(handle);
        a.stamped = true;
    }
    w.end = w.start;
    // From a cache line's start in the file, as the buffer starts on one: the kernel's copy
    // is quickest when both line up.
    const int64_t from = position - position % kFillAlignment;
    const int32_t n = dos_read_block(handle, from, a.block->bytes, kReadAheadBytes);
    if (n < 0) return false;
    w.bytes = a.block->bytes;
    w.handle = handle;
    w.start = from;
    w.end = from + n;
    w.child_runs = runs;
    return true;
}

}  // namespace

uint32_t read_through(int unit, int16_t handle, int64_t position, void* buffer, uint32_t count) {
    if (unit_number_invalid(unit) || position < 0) {
        dos_error_word() = host::kDosInvalidAccess;
        return 0;
    }
    if (count > kReadAheadBytes - kFillAlignment) {
        const int32_t n = dos_read_block(handle, position, buffer, count);
        return n < 0 ? 0 : uint32_t(n);
    }
    const ReadAheadWindow& w = g_read_ahead[unit - 1];
    const bool inside = still_valid(unit, handle) && position >= w.start && position + count <= w.end;
    if (!inside && !fill(unit, handle, position)) return 0;
    const int64_t offset = position - w.start;
    const uint32_t available = w.end > position ? uint32_t(w.end - position) : 0;
    const uint32_t moved = available < count ? available : count;
    std::memcpy(buffer, w.bytes + offset, moved);
    return moved;
}

void drop_read_ahead(int unit) {
    if (unit_number_invalid(unit)) return;
    g_read_ahead[unit - 1].end = g_read_ahead[unit - 1].start;
    g_ahead[unit - 1].stamped = false;
}

void drop_read_ahead_of(int16_t handle) {
    bool any = false;
    for (const ReadAheadWindow& w : g_read_ahead) any = any || w.end > w.start;
    if (!any) return;
    const host::FileStamp written = host::dos_file_stamp(handle);
    for (int u = 0; u < kUnits; ++u) {
        ReadAheadWindow& w = g_read_ahead[u];
        if (w.end > w.start && (w.handle == handle || same_file(g_ahead[u].stamp, written))) {
            w.end = w.start;
            g_ahead[u].stamped = false;
        }
    }
}

}  // namespace modlib

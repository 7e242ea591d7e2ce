// The shared conventional-memory arena: creation, inheritance, the data segment.
#include "host/arena.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/arena_layout.h"
#include "host/dos_error.h"
#include "host/dos_memory.h"
#include "host/far_address.h"

namespace host {
namespace {

struct ArenaState {
    bool started = false;
    int fd = -1;
    uint8_t* base = nullptr;
    uint16_t owner = 0;
    uint16_t data_segment = 0;   // segment of the data segment block
    uint32_t data_capacity = 0;  // bytes it holds until the seal
    uint32_t data_used = 0;      // bytes placed in it
    uint16_t reserve_paragraphs = 0;  // QRX_RESERVE, taken when the data segment is sealed
    bool sealed = false;
};
ArenaState g;

[[noreturn]] void arena_fail(const char* what) {
    std::fprintf(stderr, "qrx: cannot set up conventional memory (%s: %s)\n", what,
                 std::strerror(errno));
    std::_Exit(70);
}

bool map_inherited() {
    const char* text = std::getenv(kArenaFdVariable);
    if (!text || !*text) return false;
    char* end = nullptr;
    long fd = std::strtol(text, &end, 10);
    if (*end != '\0' || fd < 0 || fd > 65535) return false;
    struct stat st{};
    if (fstat(int(fd), &st) != 0 || st.st_size != off_t(kArenaBytes)) return false;
    void* p = mmap(nullptr, kArenaBytes, PROT_READ | PROT_WRITE, MAP_SHARED, int(fd), 0);
    if (p == MAP_FAILED) return false;
    auto* header = reinterpret_cast<detail::ArenaHeader*>(static_cast<uint8_t*>(p) +
                                                          detail::kArenaHeaderLinear);
    if (std::memcmp(header->magic, "QRXARENA", 8) != 0) {
        munmap(p, kArenaBytes);
        return false;
    }
    g.fd = int(fd);
    g.base = static_cast<uint8_t*>(p);
    return true;
}

void make_new() {
    // Not close-on-exec: children inherit it by number.
    int fd = memfd_create("qrx-arena", 0);
    if (fd < 0) arena_fail("memfd_create");
    if (ftruncate(fd, kArenaBytes) != 0) arena_fail("ftruncate");
    void* p = mmap(nullptr, kArenaBytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (p == MAP_FAILED) arena_fail("mmap");
    g.fd = fd;
    g.base = static_cast<uint8_t*>(p);
    auto& header = detail::arena_header();
    std::memcpy(header.magic, "QRXARENA", 8);
    header.next_owner = detail::kFirstOwner;
    header.first_block = kFirstBlockSegment;
    auto* mcb = reinterpret_cast<detail::MemoryControlBlock*>(g.base + kFirstBlockSegment * 16u);
    mcb->kind = 'Z';
    mcb->owner = 0;
    mcb->size = uint16_t(kArenaParagraphs - kFirstBlockSegment - 1);
    std::string fd_text = std::to_string(fd);
    setenv(kArenaFdVariable, fd_text.c_str(), 1);
}

void release_at_exit() {
    if (g.base) blocks_release_from(g.owner);
}

}  // namespace

namespace detail {

ArenaHeader& arena_header() {
    if (!g.base) arena_start();
    return *reinterpret_cast<ArenaHeader*>(g.base + kArenaHeaderLinear);
}

void seal_data_segment() {
    arena_start();  // the first call of a program may be a block call
    if (g.sealed) return;
    g.sealed = true;
    uint16_t largest = 0;
    if (g.data_capacity > 0) {
        uint32_t paragraphs = (g.data_used + 15u) / 16u;
        if (paragraphs == 0) paragraphs = 1;
        dos_resize(g.data_segment, uint16_t(paragraphs), largest);
    }
    if (g.reserve_paragraphs > 0) {
        // QRX_RESERVE=N: N more bytes taken, to drive the free-memory decisions. Taken from
        // the top once the data segment has its final size, so that the free memory stays
        // one block and shrinks by exactly the reserve and its control paragraph.
        uint16_t segment = 0;
        if (allocate_high_for(g.owner, g.reserve_paragraphs, segment, largest) != kDosOk &&
            largest > 0)
            allocate_high_for(g.owner, largest, segment, largest);
        g.reserve_paragraphs = 0;
    }
}

}  // namespace detail

namespace {

// QRX_RESERVE as a byte count: digits only, anything else is ignored.
bool reserve_bytes(unsigned long& bytes) {
    const char* text = std::getenv("QRX_RESERVE");
    if (!text || *text < '0' || *text > '9') return false;
    char* end = nullptr;
    errno = 0;
    bytes = std::strtoul(text, &end, 10);
    return *end == '\0' && errno == 0 && bytes > 0;
}

}  // namespace

void arena_start() {
    if (g.started) return;
    bool inherited = map_inherited();
    if (!inherited) make_new();
    g.started = true;
    auto& header = detail::arena_header();
    g.owner = header.next_owner++;
    g.sealed = true;  // the start-up's own blocks must not trigger the seal
    // The data segment takes up to its full size; a child started with less free memory
    // takes what there is (records beyond it get blocks of their own).
    uint16_t largest = 0;
    uint16_t wanted = uint16_t(kDataSegmentBytes / 16u);
    if (dos_allocate_for(g.owner, wanted, g.data_segment, largest) == kDosOk) {
        g.data_capacity = kDataSegmentBytes;
    } else if (largest > 0 && dos_allocate_for(g.owner, largest, g.data_segment, largest) == kDosOk) {
        g.data_capacity = uint32_t(largest) * 16u;
    } else {
        g.data_segment = 0;
        g.data_capacity = 0;
    }
    if (g.data_capacity > 0) std::memset(g.base + g.data_segment * 16u, 0, g.data_capacity);
    unsigned long bytes = 0;
    if (!inherited && reserve_bytes(bytes)) {
        unsigned long paragraphs = (bytes + 15u) / 16u;
        g.reserve_paragraphs = uint16_t(paragraphs > 0xFFFFu ? 0xFFFFu : paragraphs);
    }
    g.sealed = false;
    std::atexit(release_at_exit);
}

uint8_t* arena_base() {
    arena_start();
    return g.base;
}

int arena_fd() {
    arena_start();
    return g.fd;
}

uint8_t* shared_system_area() {
    arena_start();
    return g.base + kSharedSystemAreaLinear;
}

uint16_t arena_owner() {
    arena_start();
    return g.owner;
}

uint16_t arena_next_owner() {
    arena_start();
    return detail::arena_header().next_owner;
}

bool arena_contains(const void* p, size_t n) {
    arena_start();
    auto* b = static_cast<const uint8_t*>(p);
    return b >= g.base && n <= kArenaBytes && size_t(b - g.base) <= kArenaBytes - n;
}

uint32_t linear_of(const void* p) {
    if (!p || !arena_contains(p)) return 0;
    return uint32_t(static_cast<const uint8_t*>(p) - g.base);
}

void* from_linear(uint32_t linear, uint32_t n) {
    arena_start();
    if (n > kArenaBytes || linear > kArenaBytes - n) return nullptr;
    return g.base + linear;
}

void* place_in_data_segment(size_t bytes) {
    arena_start();
    size_t rounded = (bytes + 15u) & ~size_t(15);
    if (!g.sealed && g.data_used + rounded <= g.data_capacity) {
        uint8_t* p = g.base + g.data_segment * 16u + g.data_used;
        g.data_used += uint32_t(rounded);
        return p;
    }
    // Past the seal (or full): a block of its own, still fixed for the run.
    if (rounded / 16u > 0xFFFFu) return nullptr;
    uint16_t segment = 0, largest = 0;
    if (dos_allocate_for(g.owner, uint16_t(rounded / 16u ? rounded / 16u : 1), segment, largest) != 0)
        return nullptr;
    uint8_t* p = g.base + segment * 16u;
    std::memset(p, 0, rounded);
    return p;
}

void* resolve(FarAddress a, uint32_t bytes) {
    if (a.is_null()) return nullptr;
    return from_linear(to_linear(a), bytes);
}

FarAddress far_address_of(const void* p) {
    if (!p || !arena_contains(p)) return FarAddress{};
    return linear_to_far(linear_of(p));
}

}  // namespace host

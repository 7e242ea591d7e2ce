// Internal to the host layer: the arena header and the memory control paragraphs.
#pragma once

#include <cstdint>

namespace host::detail {

// At linear 0x400, inside the system area.
struct [[gnu::packed]] ArenaHeader {
    char magic[8];          // "QRXARENA"
    uint16_t next_owner;    // owner number of the next program that starts on the arena
    uint16_t first_block;   // segment of the first control paragraph
    uint8_t reserved[4];
};
static_assert(sizeof(ArenaHeader) == 16);
constexpr uint32_t kArenaHeaderLinear = 0x400;
constexpr uint16_t kFirstOwner = 8;

// One paragraph in front of every block, as DOS keeps them.
struct [[gnu::packed]] MemoryControlBlock {
    char kind;        // 'M' for a block that another follows, 'Z' for the last
    uint16_t owner;   // 0 free
    uint16_t size;    // paragraphs, not counting this one
    uint8_t reserved[11];
};
static_assert(sizeof(MemoryControlBlock) == 16);

ArenaHeader& arena_header();

// Called by the block routines before they change the chain: the data segment is cut to
// what was placed in it, so free memory means what the program really left free.
void seal_data_segment();

// Allocates from the top of the highest free block that is large enough (DOS's "last fit,
// high" strategy), so that a block meant to stay for the whole run does not split the free
// memory below it. 0 and its segment, or 8 with `largest`, or 7.
int allocate_high_for(uint16_t owner, uint16_t paragraphs, uint16_t& segment, uint16_t& largest);

}  // namespace host::detail

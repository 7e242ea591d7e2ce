// DOS memory blocks: a chain of control paragraphs in the arena, first fit.
#include "host/dos_memory.h"

#include "host/arena.h"
#include "host/arena_layout.h"
#include "host/dos_error.h"

namespace host {
namespace {

using detail::MemoryControlBlock;

// Segments count 16-byte paragraphs from the arena's base, so segment 0x10 is byte 256. There is
// no range check here; the chain walks compare with kArenaParagraphs first.
MemoryControlBlock* mcb_at(uint16_t segment) {
    return reinterpret_cast<MemoryControlBlock*>(arena_base() + uint32_t(segment) * 16u);
}

// Walks the chain and checks it; merges runs of free blocks on the way (DOS does the same
// when it searches). Returns false when the chain is damaged.
bool walk_and_merge() {
    uint32_t segment = detail::arena_header().first_block;
    while (true) {
        if (segment >= kArenaParagraphs) return false;
        MemoryControlBlock* m = mcb_at(uint16_t(segment));
        if (m->kind != 'M' && m->kind != 'Z') return false;
        // A block takes its control paragraph plus `size` paragraphs: one at 0x100 with size 0x20
        // ends at 0x121, where the next control paragraph lies.
        uint32_t end = segment + 1u + m->size;
        if (end > kArenaParagraphs) return false;
        // The last block must end exactly at the end of the arena; a chain that stops short counts
        // as damaged too.
        if (m->kind == 'Z') return end == kArenaParagraphs;
        if (m->owner == 0) {
            MemoryControlBlock* next = mcb_at(uint16_t(end));
            // The absorbed control paragraph becomes usable memory, so free blocks of 10 and 5
            // merge into 16. Sizes are 16-bit: 0x8000 and 0x7FFF would make 0x10000, so such
            // neighbours stay apart.
            if ((next->kind == 'M' || next->kind == 'Z') && next->owner == 0 &&
                uint32_t(m->size) + 1u + next->size <= 0xFFFFu) {
                m->size = uint16_t(m->size + 1u + next->size);
                // Taking over the kind keeps the end mark when the absorbed block was the last
                // one.
                m->kind = next->kind;
                continue;  // look at the merged block again
            }
        }
        segment = end;
    }
}

// Control paragraph of the block whose memory starts at `segment`, or nullptr.
MemoryControlBlock* find_block(uint16_t segment) {
    // Does not check the chain itself; callers run walk_and_merge first.
    uint32_t s = detail::arena_header().first_block;
    while (s < kArenaParagraphs) {
        MemoryControlBlock* m = mcb_at(uint16_t(s));
        // A free block is no match, so freeing the same segment twice gives kDosBadBlockAddress
        // the second time.
        if (s + 1u == segment) return m->owner != 0 ? m : nullptr;
        if (m->kind == 'Z') break;
        s += 1u + m->size;
    }
    return nullptr;
}

// Splits block m (at segment s) so that it keeps `paragraphs`; the rest becomes free.
void split(uint16_t s, MemoryControlBlock* m, uint16_t paragraphs) {
    if (m->size <= paragraphs) return;
    uint32_t rest_segment = uint32_t(s) + 1u + paragraphs;
    MemoryControlBlock* rest = mcb_at(uint16_t(rest_segment));
    // The rest must take the kind before m becomes 'M', or the chain would lose its 'Z'.
    rest->kind = m->kind;
    rest->owner = 0;
    // One paragraph pays for the new control paragraph: splitting 11 to keep 10 leaves a free
    // block of size 0.
    rest->size = uint16_t(m->size - paragraphs - 1u);
    m->kind = 'M';
    m->size = paragraphs;
}

uint16_t largest_in_chain() {
    uint16_t best = 0;
    uint32_t s = detail::arena_header().first_block;
    while (s < kArenaParagraphs) {
        MemoryControlBlock* m = mcb_at(uint16_t(s));
        if (m->owner == 0 && m->size > best) best = m->size;
        if (m->kind == 'Z') break;
        s += 1u + m->size;
    }
    return best;
}

}  // namespace

// Takes the lowest free block that fits. A request for 0 paragraphs matches nothing and fails like
// one that is too large. `largest` is written only on that failure, `segment` only on success. The
// owner must not be 0, which marks a free block.
int dos_allocate_for(uint16_t owner, uint16_t paragraphs, uint16_t& segment, uint16_t& largest) {
    if (!walk_and_merge()) return kDosBlocksDestroyed;
    uint32_t s = detail::arena_header().first_block;
    while (s < kArenaParagraphs) {
        MemoryControlBlock* m = mcb_at(uint16_t(s));
        if (m->owner == 0 && m->size >= paragraphs && paragraphs > 0) {
            // A remainder too small for a control paragraph stays with the block.
            if (m->size > paragraphs) split(uint16_t(s), m, paragraphs);
            m->owner = owner;
            segment = uint16_t(s + 1u);
            return kDosOk;
        }
        if (m->kind == 'Z') break;
        s += 1u + m->size;
    }
    largest = largest_in_chain();
    return kDosNotEnoughMemory;
}

namespace detail {

int allocate_high_for(uint16_t owner, uint16_t paragraphs, uint16_t& segment, uint16_t& largest) {
    if (!walk_and_merge()) return kDosBlocksDestroyed;
    MemoryControlBlock* best = nullptr;
    uint32_t best_segment = 0;
    uint32_t s = detail::arena_header().first_block;
    while (s < kArenaParagraphs) {
        MemoryControlBlock* m = mcb_at(uint16_t(s));
        if (m->owner == 0 && m->size >= paragraphs && paragraphs > 0) {
            // No early exit: each later fit replaces the earlier one, so the highest fitting block
            // wins.
            best = m;
            best_segment = s;
        }
        if (m->kind == 'Z') break;
        s += 1u + m->size;
    }
    if (!best) {
        largest = largest_in_chain();
        return kDosNotEnoughMemory;
    }
    if (best->size > paragraphs) {
        // The lower part stays free; the top `paragraphs` get a control paragraph of their own.
        uint16_t lower = uint16_t(best->size - paragraphs - 1u);
        // A request for 0x10 from a free block at 0x100 of size 0x50 leaves 0x3F below, puts the
        // new control paragraph at 0x140 and returns 0x141.
        uint32_t top_segment = best_segment + 1u + lower;
        MemoryControlBlock* top = mcb_at(uint16_t(top_segment));
        // As in split, the upper part inherits the kind before the lower one is set to 'M'.
        top->kind = best->kind;
        top->owner = owner;
        top->size = paragraphs;
        best->kind = 'M';
        best->size = lower;
        segment = uint16_t(top_segment + 1u);
    } else {
        best->owner = owner;
        segment = uint16_t(best_segment + 1u);
    }
    return kDosOk;
}

}  // namespace detail

int dos_allocate(uint16_t paragraphs, uint16_t& segment, uint16_t& largest) {
    detail::seal_data_segment();
    return dos_allocate_for(arena_owner(), paragraphs, segment, largest);
}

int dos_resize(uint16_t segment, uint16_t paragraphs, uint16_t& largest) {
    detail::seal_data_segment();
    if (!walk_and_merge()) return kDosBlocksDestroyed;
    MemoryControlBlock* m = find_block(segment);
    if (!m) return kDosBadBlockAddress;
    uint16_t s = uint16_t(segment - 1u);
    if (paragraphs <= m->size) {
        split(s, m, paragraphs);
        // The freed tail may now lie before another free block; this joins the two.
        walk_and_merge();
        return kDosOk;
    }
    // Grow into the free block that follows, if there is one.
    uint32_t available = m->size;
    // The walk above has already merged free runs, so looking at one following block is enough.
    if (m->kind == 'M') {
        MemoryControlBlock* next = mcb_at(uint16_t(uint32_t(segment) + m->size));
        if (next->owner == 0) available += 1u + next->size;
        if (available >= paragraphs && available <= 0xFFFFu) {
            m->kind = next->kind;
            // Takes the whole neighbour, then split gives back the excess: 10 paragraphs followed
            // by a free 5 make 16, and growing to 12 leaves 3 free.
            m->size = uint16_t(available);
            split(s, m, paragraphs);
            return kDosOk;
        }
    }
    // The block keeps its old size when growing fails; only `largest` is set.
    largest = uint16_t(available > 0xFFFFu ? 0xFFFFu : available);
    return kDosNotEnoughMemory;
}

int dos_free(uint16_t segment) {
    detail::seal_data_segment();
    if (!walk_and_merge()) return kDosBlocksDestroyed;
    MemoryControlBlock* m = find_block(segment);
    if (!m) return kDosBadBlockAddress;
    // Only the owner is cleared; the next walk merges the block with its free neighbours.
    m->owner = 0;
    return kDosOk;
}

uint16_t largest_free_block() {
    detail::seal_data_segment();
    // 0 stands for a damaged chain as well as for no free memory.
    if (!walk_and_merge()) return 0;
    return largest_in_chain();
}

void blocks_release_from(uint16_t first_owner) {
    if (!walk_and_merge()) return;
    uint32_t s = detail::arena_header().first_block;
    while (s < kArenaParagraphs) {
        MemoryControlBlock* m = mcb_at(uint16_t(s));
        // Owners are compared as numbers. With a nonzero `first_owner`, free blocks (owner 0) are
        // passed over.
        if (m->owner >= first_owner) m->owner = 0;
        if (m->kind == 'Z') break;
        s += 1u + m->size;
    }
    walk_and_merge();
}

}  // namespace host

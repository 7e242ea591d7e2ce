// DOS memory blocks in the arena: paragraph-granular, first fit, with DOS's own results:
// 7 when the control chain is damaged, 8 when there is not enough memory (with the largest
// block available), 9 for an address that does not start a block.
#pragma once

#include <cstdint>

namespace host {

// Allocates a block of `paragraphs` 16-byte paragraphs. 0 and its segment, or 8 with
// `largest` set to the largest free block, or 7.
int dos_allocate(uint16_t paragraphs, uint16_t& segment, uint16_t& largest);

// Changes the size of the block at `segment`. 0, or 8 with `largest` set to the most the
// block can grow to, or 9, or 7.
int dos_resize(uint16_t segment, uint16_t paragraphs, uint16_t& largest);

// Frees the block at `segment`. 0, 9 or 7.
int dos_free(uint16_t segment);

// The largest free block in paragraphs (what an allocation of 0xFFFF paragraphs offers).
uint16_t largest_free_block();

// Frees every block whose owner is `first_owner` or later: what a finished child and its
// children left behind.
void blocks_release_from(uint16_t first_owner);

// Allocates a block owned by the given owner (the arena's own use at start-up).
int dos_allocate_for(uint16_t owner, uint16_t paragraphs, uint16_t& segment, uint16_t& largest);

}  // namespace host

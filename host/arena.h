// Conventional memory: each program tree shares one 640 KiB arena, a memfd mapping made by
// the first program and inherited by its children, so that segment:offset addresses mean
// the same bytes in every program of the tree.
//
// Layout: the first 64 KiB stand for the system area (the null far address points there);
// the memory blocks (a chain of control paragraphs, as DOS keeps them) follow. At start-up
// each program takes its data segment, where the records that other programs or the DOS
// layer reach by address are placed, so their addresses hold for the whole run.
#pragma once

#include <cstddef>
#include <cstdint>

namespace host {

constexpr uint32_t kArenaBytes = 640u * 1024u;
constexpr uint32_t kArenaParagraphs = kArenaBytes / 16u;
constexpr uint16_t kFirstBlockSegment = 0x1000;  // below: the system area
constexpr uint32_t kDataSegmentBytes = 192u * 1024u;

// Names of the environment strings that carry the arena to a child.
constexpr const char* kArenaFdVariable = "QRX_ARENA_FD";

// Maps the inherited arena or makes a new one and places the data segment. QRX_RESERVE=N
// (first program of a tree only) takes N more bytes from the top of memory when the data
// segment gets its final size, at the first memory-block call or child start. Every other
// arena call starts it when needed; calling it again does nothing.
void arena_start();

uint8_t* arena_base();
int arena_fd();

// True when bytes [p, p + n) lie inside the arena.
bool arena_contains(const void* p, size_t n = 1);

// Linear address of a pointer into the arena (0 for nullptr or outside).
uint32_t linear_of(const void* p);

// Pointer for a linear address; nullptr when [linear, linear + n) is outside the arena.
void* from_linear(uint32_t linear, uint32_t n = 1);

// Places a record of the given size in this program's data segment: paragraph-aligned,
// zero-filled, at an address fixed for the run. nullptr when the arena has no room.
void* place_in_data_segment(size_t bytes);

template <class T>
T* place_record() {
    return static_cast<T*>(place_in_data_segment(sizeof(T)));
}

// 1 KiB of the system area (linear 0x500 to 0x8FF) for the host layer's own records that
// every program of the tree shares (the key script's position, the screen dump counter).
// Each user takes a fixed slice; see the offsets where they are defined (0x40 the clock,
// 0x80 the headless screen, 0x100 the terminal's graphics).
constexpr uint32_t kSharedSystemAreaLinear = 0x500;
constexpr uint32_t kSharedSystemAreaBytes = 0x400;
uint8_t* shared_system_area();

// Owner number of this program's memory blocks.
uint16_t arena_owner();

// The owner number that the next program started from here will get; after the child
// ends, blocks_release_from(that number) gives back what it and its children left.
uint16_t arena_next_owner();

}  // namespace host

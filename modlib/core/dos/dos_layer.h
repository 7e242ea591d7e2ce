// The DOS layer of the modules: each DOS service one call, every failure recorded in the one
// DOS error word (left unchanged on success). Buffers are 20-bit linear addresses in the
// arena, or host pointers for the unit routines' own transfers.
#pragma once

#include <cstdint>
#include <string>

namespace modlib {

// Inline: a data pass tests it for every case.
inline int16_t& dos_error_word() {
    static int16_t word = 0;
    return word;
}

// Handles, or -1 with the error word set.
int16_t dos_open(const char* name);
int16_t dos_create(const char* name);
void dos_close(int16_t handle);
// A new file beside `name` that is to take its place: the handle and the file's own name,
// or -1 with the error word set.
int16_t dos_create_temporary(const char* name, std::string& temporary);
// Commits the file's data to the disk.
void dos_commit(int16_t handle);
void dos_delete(const char* name);
void dos_rename(const char* old_name, const char* new_name);
// Puts the file `new_name` in the place of `old_name`, replacing an existing file.
void dos_replace_file(const char* new_name, const char* old_name);

// Seek from the start to `position`, then move `count` bytes; the bytes moved (0 on failure).
// A write of 0 bytes cuts the file at the position.
uint16_t dos_read_at(int16_t handle, int32_t position, uint32_t linear, uint16_t count);
uint16_t dos_write_at(int16_t handle, int32_t position, uint32_t linear, uint16_t count);
// The unit routines' own transfers, by host pointer, at any position a data file reaches.
uint16_t dos_read_at_pointer(int16_t handle, int64_t position, void* buffer, uint16_t count);
uint16_t dos_write_at_pointer(int16_t handle, int64_t position, const void* buffer,
                              uint16_t count);

// Length of the open file in bytes, -1 with the error word set.
int64_t dos_file_length(int16_t handle);

// Linear address of a new block of `paragraphs` paragraphs, 0 with the error word set.
uint32_t dos_allocate(uint16_t paragraphs);
void dos_free(uint32_t linear);
// Size of the largest free block in paragraphs.
uint16_t largest_free_block();

// Number of read and write calls made so far (each moves at most one piece).
uint32_t dos_transfer_calls();

// A positioned read of any size in one call: bytes moved, or -1 (the error in the DOS
// error word).
int32_t dos_read_block(int16_t handle, int64_t position, void* buffer, uint32_t count);

}  // namespace modlib

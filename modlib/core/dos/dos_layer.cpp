// The DOS layer of the modules over the host's DOS services.
#include "modlib/core/dos/dos_layer.h"

#include <cstdint>

#include "host/arena.h"
#include "host/dos_error.h"
#include "host/dos_files.h"
#include "host/dos_memory.h"
#include "modlib/core/dos/read_ahead.h"

namespace modlib {
namespace {

uint32_t g_transfer_calls = 0;

// Stores a negative host result as the DOS error; true when the call succeeded.
bool record(int64_t result) {
    if (result >= 0) return true;
    dos_error_word() = int16_t(-result);
    return false;
}

bool seek_to(int16_t handle, int64_t position) {
    return record(host::dos_seek(handle, position, host::SeekFrom::kStart));
}

}  // namespace

int16_t dos_open(const char* name) {
    int h = host::dos_open(name, host::OpenAccess::kReadWrite);
    return record(h) ? int16_t(h) : int16_t(-1);
}

int16_t dos_create(const char* name) {
    int h = host::dos_create(name, 0);
    return record(h) ? int16_t(h) : int16_t(-1);
}

void dos_close(int16_t handle) { record(host::dos_close(handle)); }

int16_t dos_create_temporary(const char* name, std::string& temporary) {
    int h = host::dos_create_temporary(name, temporary);
    return record(h) ? int16_t(h) : int16_t(-1);
}

void dos_commit(int16_t handle) { record(host::dos_commit(handle)); }

void dos_delete(const char* name) { record(host::dos_delete(name)); }

void dos_rename(const char* old_name, const char* new_name) {
    record(host::dos_rename(old_name, new_name));
}

void dos_replace_file(const char* new_name, const char* old_name) {
    record(host::dos_replace_file(new_name, old_name));
}

uint16_t dos_read_at_pointer(int16_t handle, int64_t position, void* buffer, uint16_t count) {
    ++g_transfer_calls;
    int32_t n = host::dos_read_at(handle, position, buffer, count);
    return record(n) ? uint16_t(n) : uint16_t(0);
}

uint16_t dos_write_at_pointer(int16_t handle, int64_t position, const void* buffer,
                              uint16_t count) {
    ++g_transfer_calls;
    drop_read_ahead_of(handle);
    if (!seek_to(handle, position)) return 0;
    int32_t n = host::dos_write(handle, buffer, count);
    return record(n) ? uint16_t(n) : uint16_t(0);
}

uint16_t dos_read_at(int16_t handle, int32_t position, uint32_t linear, uint16_t count) {
    void* buffer = host::from_linear(linear, count ? count : 1);
    if (!buffer) {
        dos_error_word() = host::kDosInvalidAccess;
        return 0;
    }
    return dos_read_at_pointer(handle, position, buffer, count);
}

uint16_t dos_write_at(int16_t handle, int32_t position, uint32_t linear, uint16_t count) {
    const void* buffer = host::from_linear(linear, count ? count : 1);
    if (!buffer) {
        dos_error_word() = host::kDosInvalidAccess;
        return 0;
    }
    return dos_write_at_pointer(handle, position, buffer, count);
}

int64_t dos_file_length(int16_t handle) {
    const int64_t size = host::dos_file_size(handle);
    return record(size) ? size : -1;
}

uint32_t dos_allocate(uint16_t paragraphs) {
    uint16_t segment = 0, largest = 0;
    int error = host::dos_allocate(paragraphs, segment, largest);
    if (error != 0) {
        dos_error_word() = int16_t(error);
        return 0;
    }
    return uint32_t(segment) * 16u;
}

void dos_free(uint32_t linear) {
    int error = (linear & 15u) ? host::kDosBadBlockAddress : host::dos_free(uint16_t(linear >> 4));
    if (error != 0) dos_error_word() = int16_t(error);
}

uint16_t largest_free_block() { return host::largest_free_block(); }

uint32_t dos_transfer_calls() { return g_transfer_calls; }

int32_t dos_read_block(int16_t handle, int64_t position, void* buffer, uint32_t count) {
    ++g_transfer_calls;
    const int32_t n = host::dos_read_at(handle, position, buffer, count);
    return record(n) ? n : -1;
}

}  // namespace modlib

// Whole files: written safely (the bytes go to a new file in the same folder, which replaces
// the old file only when all of it was written; on any failure the old file is untouched)
// and read into memory at once, up to a limit.
#pragma once

#include <cstdint>
#include <vector>

namespace modlib {

enum class WholeFileResult : uint8_t { kWritten, kCannotCreate, kWriteFailed };

// kCannotCreate when no new file could be made beside the old one or the old one cannot be
// replaced (a read-only file, a directory); kWriteFailed when a write, the commit or the
// close failed or the disk is full.
WholeFileResult write_whole_file(const char* name, const void* bytes, uint32_t count);

enum class ReadFileResult : uint8_t { kRead, kCannotOpen, kReadFailed };

// The file's bytes, at most about `largest` of them (a longer file is cut there).
ReadFileResult read_whole_file(const char* name, std::vector<uint8_t>& bytes, uint32_t largest);

}  // namespace modlib

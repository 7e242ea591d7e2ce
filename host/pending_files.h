// The temporary files of replacements still under way: each is removed at exit, so that no
// way out of a program (a critical error answered with Abort, a handler that ends the
// program in the middle of a write) leaves one behind. The DOS layer notes a temporary file
// when it makes one and forgets it once it has taken the old file's place or is deleted.
#pragma once

#include <string>

namespace host {

// `host_path` is the file's path on the host, relative to the current directory or absolute.
void note_pending_file(const std::string& host_path);
void forget_pending_file(const std::string& host_path);

}  // namespace host

// Writing a whole file or nothing: the bytes go to a temporary file in the same folder,
// which replaces the named file only when all of it was written; on any failure the old
// file stays as it was and the temporary file is removed.
#pragma once

#include <string>

namespace host {

// `name` is a DOS name (or a host path, which the DOS layer takes as it stands).
// 0, or a DOS error number negated: the error of making the new file or of replacing the old
// one; once the new file was made, 39 for a full disk and 29 (write fault) for any other
// failed write, commit or close.
int write_whole_file(const char* name, const std::string& bytes);

// Whether `name` is a name the file layer takes and its folder exists (so that a file of
// that name can be written there).
bool whole_file_folder_exists(const char* name);

}  // namespace host

// DOS names to host paths, for the file, directory and find services (not for callers above
// the host layer, which use resolve_dos_name in host/dos_files.h).
//
// A DOS name: an optional drive "X:", components separated by "\" or "/", a leading separator
// for the root. Trailing blanks are not part of the name (names arrive from blank-padded
// fields). Each existing component is matched case-insensitively; a component that ends in
// "." also finds the entry without the dot ("DATA." is DATA, as in DOS).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace host {

enum class NameState : uint8_t {
    kExists,       // every component exists
    kLeafMissing,  // the directory exists, the last component does not
    kPathMissing,  // a directory on the way is missing or is not a directory
};

enum class Wildcards : uint8_t { kRefuse, kAllowInLeaf };

struct ResolvedName {
    std::string path;        // host path of the whole name
    std::string directory;   // host path of the directory that holds the last component
    std::string leaf;        // the existing entry's name, or the name to create; empty when
                             // the name is a directory itself ("\", ".", "..", "X:", "DATA\")
    std::string given_leaf;  // the last component as written (a find pattern)
    NameState state = NameState::kPathMissing;
};

// 0, or -2 for an empty name (or a wildcard in the last component when refused), -3 for a
// name that is not a DOS name (bad drive, ":" out of place, control characters, a wildcard
// in a directory).
int resolve_dos_path(const char* name, Wildcards wildcards, ResolvedName& out);

// ASCII case folding as DOS does it: only a to z.
char dos_upper(char c);
bool dos_names_equal(std::string_view a, std::string_view b);
bool has_wildcard(std::string_view text);

// dir + "/" + leaf ("" stands for the current directory).
std::string join_host_path(const std::string& directory, const std::string& leaf);
// The directory to open for a host path ("" is ".").
inline std::string directory_or_dot(const std::string& directory) {
    return directory.empty() ? std::string(".") : directory;
}

}  // namespace host

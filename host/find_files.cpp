// Find first / next: DOS wildcards per name and extension, attribute filtering, and a fixed
// order of the entries.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <string_view>

#include "host/dos_errno.h"
#include "host/dos_error.h"
#include "host/dos_files.h"
#include "host/dos_names.h"
#include "host/dos_stat.h"

namespace host {
namespace {

struct NameParts {
    std::string_view base;
    std::string_view extension;
};

// The extension is the text after the last "."; a "." at the start only makes a name hidden,
// and "." and ".." have none.
NameParts split_name(std::string_view name) {
    size_t dot = name.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0 ||
        name.find_first_not_of('.') == std::string_view::npos) {
        return {name, {}};
    }
    return {name.substr(0, dot), name.substr(dot + 1)};
}

// One part as DOS compares it: "*" matches the rest, "?" one character or nothing at the end.
bool part_matches(std::string_view pattern, std::string_view text) {
    size_t t = 0;
    for (char p : pattern) {
        if (p == '*') return true;
        if (p == '?') {
            if (t < text.size()) ++t;
            continue;
        }
        if (t >= text.size() || dos_upper(p) != dos_upper(text[t])) return false;
        ++t;
    }
    return t == text.size();
}

bool matches(std::string_view pattern, std::string_view name) {
    NameParts p = split_name(pattern);
    NameParts n = split_name(name);
    return part_matches(p.base, n.base) && part_matches(p.extension, n.extension);
}

// The DOS view of one entry; false when it vanished.
bool describe(const std::string& directory, const std::string& name, FindData& found) {
    struct stat st {};
    std::string path = join_host_path(directory, name);
    if (::stat(path.c_str(), &st) != 0 && ::lstat(path.c_str(), &st) != 0) return false;
    found.attributes = uint8_t(dos_attributes_of(name, st));
    pack_dos_time(st.st_mtime, found.time, found.date);
    found.size = S_ISREG(st.st_mode)
                     ? uint32_t(std::min<uint64_t>(uint64_t(st.st_size), UINT32_MAX))
                     : 0u;
    found.name = name;
    return true;
}

bool listed(uint16_t entry_attributes, uint16_t search_attributes) {
    constexpr uint16_t kOnlyWhenAsked = kAttrHidden | kAttrSystem | kAttrDirectory;
    return (entry_attributes & kOnlyWhenAsked & ~search_attributes) == 0;
}

// Steps to the next listed entry that still exists.
int next_entry(FindData& found) {
    while (found.next_index < found.entries.size()) {
        const std::string& name = found.entries[found.next_index++];
        if (describe(found.directory, name, found) &&
            listed(found.attributes, found.search_attributes)) {
            return kDosOk;
        }
    }
    return -kDosNoMoreFiles;
}

bool sorted_before(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        char x = dos_upper(a[i]);
        char y = dos_upper(b[i]);
        if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

}  // namespace

int dos_find_first(const char* pattern, uint16_t attributes, FindData& found) {
    found = FindData{};
    ResolvedName resolved;
    if (int rc = resolve_dos_path(pattern, Wildcards::kAllowInLeaf, resolved); rc != kDosOk) {
        return rc;
    }
    if (resolved.state == NameState::kPathMissing) return -kDosPathNotFound;
    // A volume label search: there are no labels here.
    if (attributes == kAttrVolume) return -kDosNoMoreFiles;
    if (resolved.given_leaf.empty()) return -kDosNoMoreFiles;

    found.directory = resolved.directory;
    found.pattern = resolved.given_leaf;
    found.search_attributes = attributes;

    DIR* dir = ::opendir(directory_or_dot(found.directory).c_str());
    if (dir == nullptr) {
        return errno == ENOENT || errno == ENOTDIR ? -kDosPathNotFound : -dos_error_from_errno(errno);
    }
    const bool at_root = [&] {
        struct stat here {}, root {};
        return ::stat(directory_or_dot(found.directory).c_str(), &here) == 0 &&
               ::stat("/", &root) == 0 && here.st_dev == root.st_dev && here.st_ino == root.st_ino;
    }();
    while (const dirent* entry = ::readdir(dir)) {
        std::string_view name(entry->d_name);
        if ((name == "." || name == "..") && at_root) continue;
        if (matches(found.pattern, name)) found.entries.emplace_back(name);
    }
    ::closedir(dir);
    std::sort(found.entries.begin(), found.entries.end(), sorted_before);
    return next_entry(found);
}

int dos_find_next(FindData& found) { return next_entry(found); }

}  // namespace host

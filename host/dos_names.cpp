// DOS names to host paths: drive letters, "\" and "/", "." and "..", and case-insensitive
// matching of the components that exist.
#include "host/dos_names.h"

#include <dirent.h>
#include <sys/stat.h>

#include <vector>

#include "host/dos_error.h"
#include "host/dos_files.h"

namespace host {
namespace {

bool is_separator(char c) { return c == '\\' || c == '/'; }

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool is_directory(const std::string& path) {
    struct stat st {};
    // stat follows links, so a link to a directory counts as one.
    return ::stat(directory_or_dot(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool entry_exists(const std::string& path) {
    struct stat st {};
    // lstat looks at the entry itself: a link whose target is gone still occupies its name.
    return ::lstat(path.c_str(), &st) == 0;
}

bool only_dots(std::string_view text) {
    // Also true for an empty text.
    return text.find_first_not_of('.') == std::string_view::npos;
}

// "DATA." names the entry DATA in DOS: the dots at the end are not part of the name.
std::string without_trailing_dots(const std::string& component) {
    std::string stripped = component;
    while (!stripped.empty() && stripped.back() == '.') stripped.pop_back();
    // A name made only of dots comes back as written, so ".." does not shrink to nothing.
    if (stripped.empty() || only_dots(stripped)) return component;
    return stripped;
}

// The entry of `directory` that `component` names: the exact name when it exists, else the
// case-insensitive match (the lowest in byte order when there are several); "" when none.
std::string find_entry(const std::string& directory, const std::string& component) {
    // Order is preference: the name as written ranks before the one without its dots.
    std::vector<std::string> candidates{component};
    std::string stripped = without_trailing_dots(component);
    if (stripped != component) candidates.push_back(stripped);

    for (const std::string& candidate : candidates) {
        // Exact spellings are tried first, which also spares the directory scan.
        if (entry_exists(join_host_path(directory, candidate))) return candidate;
    }

    DIR* dir = ::opendir(directory_or_dot(directory).c_str());
    // A directory that cannot be opened looks the same to the caller as one without a match.
    if (dir == nullptr) return {};
    std::string best;
    // Starts one past the last rank, so the first match found is taken.
    size_t best_rank = candidates.size();
    while (const dirent* entry = ::readdir(dir)) {
        std::string_view name(entry->d_name);
        if (name == "." || name == "..") continue;
        for (size_t rank = 0; rank < candidates.size() && rank <= best_rank; ++rank) {
            if (!dos_names_equal(name, candidates[rank])) continue;
            // A better rank wins, then the lower byte order: for "readme", README beats Readme.
            // The result therefore does not depend on the order readdir delivers.
            if (rank < best_rank || name < std::string_view(best)) {
                best = std::string(name);
                best_rank = rank;
            }
            break;
        }
    }
    ::closedir(dir);
    return best;
}

}  // namespace

char dos_upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

bool dos_names_equal(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (dos_upper(a[i]) != dos_upper(b[i])) return false;
    }
    return true;
}

bool has_wildcard(std::string_view text) {
    return text.find_first_of("*?") != std::string_view::npos;
}

std::string join_host_path(const std::string& directory, const std::string& leaf) {
    // An empty directory must not gain a "/", which would turn a relative name into one at the
    // root.
    if (directory.empty()) return leaf;
    if (directory.back() == '/') return directory + leaf;
    return directory + "/" + leaf;
}

int resolve_dos_path(const char* name, Wildcards wildcards, ResolvedName& out) {
    // Clears results of an earlier call; on an error return `out` stays in this state. A null name
    // is treated as empty.
    out = ResolvedName{};
    std::string text = name != nullptr ? std::string(name) : std::string();
    while (!text.empty() && text.back() == ' ') text.pop_back();
    if (text.empty()) return -kDosFileNotFound;

    std::string_view rest(text);
    if (rest.size() >= 2 && rest[1] == ':') {
        if (!is_letter(rest[0])) return -kDosPathNotFound;
        // The letter has no further effect. "C:" alone leaves nothing, which ends below as the
        // current directory.
        rest.remove_prefix(2);
    }
    for (char c : rest) {
        // Without the cast, bytes from 0x80 up could be negative where char is signed and be
        // refused as control characters.
        if (c == ':' || static_cast<unsigned char>(c) < 0x20) return -kDosPathNotFound;
    }

    const bool absolute = !rest.empty() && is_separator(rest.front());
    const bool names_directory = !rest.empty() && is_separator(rest.back());
    std::vector<std::string> components;
    for (size_t start = 0; start < rest.size();) {
        size_t end = start;
        while (end < rest.size() && !is_separator(rest[end])) ++end;
        // Runs of separators yield no empty components: "A\\\\B" is A and B.
        if (end > start) components.emplace_back(rest.substr(start, end - start));
        start = end + 1;
    }

    // "A\B" has its leaf at index 1; "A\B\" has index 2, past the end, so B is walked as a
    // directory and no leaf is set.
    const size_t leaf_index = (names_directory || components.empty())
                                  ? components.size()
                                  : components.size() - 1;
    for (size_t i = 0; i < components.size(); ++i) {
        if (!has_wildcard(components[i])) continue;
        if (i != leaf_index) return -kDosPathNotFound;
        if (wildcards == Wildcards::kRefuse) return -kDosFileNotFound;
    }

    std::string current = absolute ? "/" : "";
    for (size_t i = 0; i < components.size(); ++i) {
        const std::string& component = components[i];
        if (component == ".") continue;
        if (component == "..") {
            // ".." is kept in the path for the host to resolve rather than cutting the previous
            // component, which could differ when that one is a link.
            current = join_host_path(current, "..");
            continue;
        }
        if (i == leaf_index) {
            out.directory = current;
            out.given_leaf = component;
            // A pattern is not looked up; it is reported as kLeafMissing with the pattern as leaf.
            std::string match = has_wildcard(component) ? std::string() : find_entry(current, component);
            if (match.empty()) {
                out.leaf = has_wildcard(component) ? component : without_trailing_dots(component);
                out.state = NameState::kLeafMissing;
            } else {
                out.leaf = match;
                out.state = NameState::kExists;
            }
            out.path = join_host_path(current, out.leaf);
            return kDosOk;
        }
        std::string match = find_entry(current, component);
        if (match.empty() || !is_directory(join_host_path(current, match))) {
            // The rest stays as written: nothing below a missing directory can exist.
            std::string path = join_host_path(current, component);
            // If NO is missing, "NO\A\F.TXT" gives directory "NO/A", leaf "F.TXT" and path
            // "NO/A/F.TXT".
            for (size_t j = i + 1; j < leaf_index; ++j) path = join_host_path(path, components[j]);
            if (leaf_index < components.size()) {
                out.directory = path;
                out.given_leaf = components[leaf_index];
                out.leaf = without_trailing_dots(out.given_leaf);
                path = join_host_path(path, out.leaf);
            }
            out.path = path;
            out.state = NameState::kPathMissing;
            // A missing directory is still kDosOk here; callers have to look at `state`.
            return kDosOk;
        }
        // Continues with the spelling found on disk, not the one given.
        current = join_host_path(current, match);
    }

    // The name is a directory itself.
    out.path = directory_or_dot(current);
    out.directory = out.path;
    out.state = NameState::kExists;
    return kDosOk;
}

bool resolve_dos_name(const char* name, std::string& host_path) {
    ResolvedName resolved;
    // Missing files and directories still give true; `host_path` is left alone on false.
    if (resolve_dos_path(name, Wildcards::kRefuse, resolved) != kDosOk) return false;
    host_path = resolved.path;
    return true;
}

}  // namespace host

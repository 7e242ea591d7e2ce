// Directory entries by name: delete, rename, replace, get and set attributes.
#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/dos_errno.h"
#include "host/dos_error.h"
#include "host/dos_files.h"
#include "host/dos_names.h"
#include "host/dos_stat.h"
#include "host/pending_files.h"

namespace host {
namespace {

int negated_errno() { return -dos_error_from_errno(errno); }

// Resolves a name that must exist; 0 with its status, or -error.
int resolve_existing(const char* name, ResolvedName& resolved, struct stat& st) {
    if (int rc = resolve_dos_path(name, Wildcards::kRefuse, resolved); rc != kDosOk) return rc;
    if (resolved.state == NameState::kPathMissing) return -kDosPathNotFound;
    if (resolved.state == NameState::kLeafMissing) return -kDosFileNotFound;
    if (::stat(resolved.path.c_str(), &st) != 0) return negated_errno();
    return kDosOk;
}

std::string leaf_name(const ResolvedName& resolved) {
    if (!resolved.leaf.empty()) return resolved.leaf;
    size_t slash = resolved.path.find_last_of('/');
    return slash == std::string::npos ? resolved.path : resolved.path.substr(slash + 1);
}

}  // namespace

int dos_delete(const char* name) {
    ResolvedName resolved;
    struct stat st {};
    if (int rc = resolve_existing(name, resolved, st); rc != kDosOk) return rc;
    if (S_ISDIR(st.st_mode) || is_read_only(st)) return -kDosAccessDenied;
    if (::unlink(resolved.path.c_str()) != 0) return negated_errno();
    forget_pending_file(resolved.path);
    return kDosOk;
}

int dos_rename(const char* old_name, const char* new_name) {
    ResolvedName from;
    struct stat from_st {};
    if (int rc = resolve_existing(old_name, from, from_st); rc != kDosOk) return rc;
    if (from.leaf.empty()) return -kDosAccessDenied;  // ".", ".." or a root

    ResolvedName to;
    if (int rc = resolve_dos_path(new_name, Wildcards::kRefuse, to); rc != kDosOk) return rc;
    if (to.state == NameState::kPathMissing) return -kDosPathNotFound;
    if (to.leaf.empty()) return -kDosAccessDenied;

    std::string target = join_host_path(to.directory, to.given_leaf);
    if (to.state == NameState::kExists) {
        struct stat to_st {};
        bool same_file = ::stat(to.path.c_str(), &to_st) == 0 && to_st.st_dev == from_st.st_dev &&
                         to_st.st_ino == from_st.st_ino;
        if (!same_file) return -kDosAccessDenied;  // never replace another file
        if (to.path == from.path && to.given_leaf == from.leaf) return kDosOk;
        // A change of case only: the same entry gets the name as written.
        if (::rename(from.path.c_str(), target.c_str()) != 0) return negated_errno();
        return kDosOk;
    }
    target = to.path;  // the name as written, a trailing "." dropped
    // RENAME_NOREPLACE closes the window between the test above and the rename.
    if (::renameat2(AT_FDCWD, from.path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
        if (errno != EINVAL && errno != ENOSYS) {
            return errno == EEXIST ? -kDosAccessDenied : negated_errno();
        }
        // A file system without RENAME_NOREPLACE: the test above has to do.
        if (::rename(from.path.c_str(), target.c_str()) != 0) return negated_errno();
    }
    return kDosOk;
}

int dos_replace_file(const char* new_name, const char* old_name) {
    ResolvedName from;
    struct stat from_st {};
    if (int rc = resolve_existing(new_name, from, from_st); rc != kDosOk) return rc;
    if (from.leaf.empty() || S_ISDIR(from_st.st_mode)) return -kDosAccessDenied;

    ResolvedName to;
    if (int rc = resolve_dos_path(old_name, Wildcards::kRefuse, to); rc != kDosOk) return rc;
    if (to.state == NameState::kPathMissing) return -kDosPathNotFound;
    if (to.leaf.empty()) return -kDosAccessDenied;
    if (to.state == NameState::kExists) {
        struct stat to_st {};
        if (::stat(to.path.c_str(), &to_st) != 0) return negated_errno();
        if (S_ISDIR(to_st.st_mode) || is_read_only(to_st)) return -kDosAccessDenied;
    }
    // An existing file keeps the name it has; a missing one gets the name as written.
    if (::rename(from.path.c_str(), to.path.c_str()) != 0) return negated_errno();
    forget_pending_file(from.path);
    return kDosOk;
}

int dos_get_attributes(const char* name, uint16_t& attributes) {
    ResolvedName resolved;
    struct stat st {};
    if (int rc = resolve_existing(name, resolved, st); rc != kDosOk) return rc;
    attributes = dos_attributes_of(leaf_name(resolved), st);
    return kDosOk;
}

int dos_set_attributes(const char* name, uint16_t attributes) {
    if ((attributes & (kAttrDirectory | kAttrVolume)) != 0) return -kDosAccessDenied;
    ResolvedName resolved;
    struct stat st {};
    if (int rc = resolve_existing(name, resolved, st); rc != kDosOk) return rc;
    if (S_ISDIR(st.st_mode)) return -kDosAccessDenied;
    mode_t mode = st.st_mode & 07777;
    if ((attributes & kAttrReadOnly) != 0) {
        mode &= mode_t(~0222);
    } else if (is_read_only(st)) {
        mode |= S_IWUSR;
    }
    if (mode != (st.st_mode & 07777) && ::chmod(resolved.path.c_str(), mode) != 0) {
        return negated_errno();
    }
    return kDosOk;
}

}  // namespace host

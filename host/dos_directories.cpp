// Drives and directories: current drive and directory, change, make and remove a
// directory, free disk space. Every drive letter names the one host file system.
#include <cerrno>
#include <climits>

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "host/dos_errno.h"
#include "host/dos_error.h"
#include "host/dos_files.h"
#include "host/dos_names.h"

namespace host {
namespace {

char g_current_drive = 'C';

int negated_errno() { return -dos_error_from_errno(errno); }

// 0 for the current drive or a letter A to Z (either case).
bool valid_drive(char drive) {
    return drive == 0 || (drive >= 'A' && drive <= 'Z') || (drive >= 'a' && drive <= 'z');
}

// Resolves a name that must be an existing directory.
int resolve_directory(const char* name, ResolvedName& resolved, struct stat& st) {
    int rc = resolve_dos_path(name, Wildcards::kRefuse, resolved);
    if (rc != kDosOk) return -kDosPathNotFound;
    if (resolved.state != NameState::kExists) return -kDosPathNotFound;
    if (::stat(resolved.path.c_str(), &st) != 0) return -kDosPathNotFound;
    if (!S_ISDIR(st.st_mode)) return -kDosPathNotFound;
    return kDosOk;
}

}  // namespace

char dos_current_drive() { return g_current_drive; }

int dos_set_current_drive(char letter) {
    if (letter == 0 || !valid_drive(letter)) return -kDosInvalidDrive;
    g_current_drive = dos_upper(letter);
    return kDosOk;
}

int dos_logical_drive_count() { return 26; }

int dos_current_directory(char drive, std::string& directory) {
    if (!valid_drive(drive)) return -kDosInvalidDrive;
    std::string path(PATH_MAX, '\0');
    while (::getcwd(path.data(), path.size()) == nullptr) {
        if (errno != ERANGE) return negated_errno();
        path.resize(path.size() * 2);
    }
    path.resize(path.find('\0'));
    size_t start = path.find_first_not_of('/');
    directory = start == std::string::npos ? std::string() : path.substr(start);
    for (char& c : directory) {
        if (c == '/') c = '\\';
    }
    return kDosOk;
}

int dos_change_directory(const char* name) {
    ResolvedName resolved;
    struct stat st {};
    if (int rc = resolve_directory(name, resolved, st); rc != kDosOk) return rc;
    if (::chdir(resolved.path.c_str()) != 0) return negated_errno();
    return kDosOk;
}

int dos_make_directory(const char* name) {
    ResolvedName resolved;
    int rc = resolve_dos_path(name, Wildcards::kRefuse, resolved);
    if (rc != kDosOk) return -kDosPathNotFound;
    if (resolved.state == NameState::kPathMissing) return -kDosPathNotFound;
    if (resolved.state == NameState::kExists) return -kDosAccessDenied;
    if (::mkdir(resolved.path.c_str(), 0777) != 0) return negated_errno();
    return kDosOk;
}

int dos_remove_directory(const char* name) {
    ResolvedName resolved;
    struct stat st {};
    if (int rc = resolve_directory(name, resolved, st); rc != kDosOk) return rc;
    struct stat cwd {};
    if (::stat(".", &cwd) == 0 && cwd.st_dev == st.st_dev && cwd.st_ino == st.st_ino) {
        return -kDosCurrentDirectory;
    }
    if (::rmdir(resolved.path.c_str()) != 0) {
        return errno == EEXIST ? -kDosAccessDenied : negated_errno();
    }
    return kDosOk;
}

int64_t dos_free_disk_space(char drive) {
    if (!valid_drive(drive)) return -kDosInvalidDrive;
    struct statvfs fs {};
    if (::statvfs(".", &fs) != 0) return negated_errno();
    return int64_t(fs.f_bavail) * int64_t(fs.f_frsize);
}

}  // namespace host

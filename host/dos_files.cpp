// DOS file handles and the services on them: open, create, close, read, write, seek, size
// and file time. Handles are our own small numbers mapped to host descriptors.
#include "host/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <climits>

#include "host/dos_errno.h"
#include "host/dos_error.h"
#include "host/dos_names.h"
#include "host/dos_stat.h"
#include "host/pending_files.h"
#include "host/printer.h"

namespace host {
namespace {

constexpr int kFirstFileHandle = 5;
constexpr int kMaxOpenFiles = 40;
constexpr int kStandardHandles = 3;  // 0, 1, 2: the host's standard descriptors

std::array<int, kMaxOpenFiles> g_descriptors = [] {
    std::array<int, kMaxOpenFiles> table{};
    table.fill(-1);
    return table;
}();

int negated_errno() { return -dos_error_from_errno(errno); }

// The host descriptor of a handle, or -1.
int descriptor_of(int handle) {
    if (handle >= 0 && handle < kStandardHandles) return handle;
    if (handle < kFirstFileHandle || handle >= kFirstFileHandle + kMaxOpenFiles) return -1;
    return g_descriptors[size_t(handle - kFirstFileHandle)];
}

// Handles on the printer device "prn" write to the print spool.
std::array<bool, kMaxOpenFiles> g_printer{};
// The drive letter each handle's file was named on, for the critical-error box.
std::array<char, kMaxOpenFiles> g_drive{};

// "X:" in front of a name, or the current drive.
char drive_of(const char* name) {
    if (name && name[0] != '\0' && name[1] == ':') return dos_upper(name[0]);
    return dos_current_drive();
}

char drive_of_handle(int handle) {
    if (handle < kFirstFileHandle || handle >= kFirstFileHandle + kMaxOpenFiles) return dos_current_drive();
    const char d = g_drive[size_t(handle - kFirstFileHandle)];
    return d ? d : dos_current_drive();
}
constexpr int kPrinterDescriptor = INT_MAX;

bool is_printer_handle(int handle) {
    return handle >= kFirstFileHandle && handle < kFirstFileHandle + kMaxOpenFiles &&
           g_printer[size_t(handle - kFirstFileHandle)];
}

// "PRN", "PRN:" or "LPT1" (any case, after a drive or directory) name the printer device.
bool names_printer(const char* name) {
    if (!name) return false;
    std::string leaf(name);
    size_t cut = leaf.find_last_of("\\/");
    if (cut != std::string::npos) leaf.erase(0, cut + 1);
    else if (leaf.size() > 2 && leaf[1] == ':') leaf.erase(0, 2);
    while (!leaf.empty() && leaf.back() == ' ') leaf.pop_back();
    if (!leaf.empty() && leaf.back() == ':') leaf.pop_back();
    for (char& c : leaf) c = char(c >= 'a' && c <= 'z' ? c - 32 : c);
    return leaf == "PRN" || leaf == "LPT1";
}

int open_printer() {
    int slot = -1;
    for (int i = 0; i < kMaxOpenFiles && slot < 0; ++i)
        if (g_descriptors[size_t(i)] < 0) slot = i;
    if (slot < 0) return -kDosTooManyOpenFiles;
    if (printer_open() != 0) return -kDosAccessDenied;
    g_descriptors[size_t(slot)] = kPrinterDescriptor;
    g_printer[size_t(slot)] = true;
    return kFirstFileHandle + slot;
}

int free_slot() {
    for (int i = 0; i < kMaxOpenFiles; ++i) {
        if (g_descriptors[size_t(i)] < 0) return i;
    }
    return -1;
}

int take_slot(int slot, int fd, const char* name) {
    g_descriptors[size_t(slot)] = fd;
    g_drive[size_t(slot)] = drive_of(name);
    return kFirstFileHandle + slot;
}

// The open, tried again while a failing disk is answered with Retry.
int open_descriptor(const std::string& path, int flags, char drive, mode_t mode = 0) {
    const bool writing = (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
    int fd;
    do {
        fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NOCTTY, mode);
    } while (fd < 0 && (errno == EINTR || retry_after_critical_error(errno, drive, writing)));
    return fd;
}

// The error for a name whose last component does not exist.
int missing_error(const ResolvedName& resolved) {
    return resolved.state == NameState::kPathMissing ? -kDosPathNotFound : -kDosFileNotFound;
}

enum class CreateMode : uint8_t { kTruncate, kFailIfExists };

int create_file(const char* name, uint16_t attributes, CreateMode mode) {
    if (names_printer(name)) return open_printer();
    if ((attributes & (kAttrDirectory | kAttrVolume)) != 0) return -kDosAccessDenied;
    ResolvedName resolved;
    if (int rc = resolve_dos_path(name, Wildcards::kRefuse, resolved); rc != kDosOk) return rc;
    if (resolved.state == NameState::kPathMissing) return -kDosPathNotFound;
    if (resolved.leaf.empty()) return -kDosAccessDenied;  // a directory itself

    const bool read_only = (attributes & kAttrReadOnly) != 0;
    int flags = O_RDWR | O_CREAT | O_TRUNC;
    if (resolved.state == NameState::kExists) {
        if (mode == CreateMode::kFailIfExists) return -kDosFileExists;
        struct stat st {};
        if (::stat(resolved.path.c_str(), &st) == 0) {
            if (S_ISDIR(st.st_mode) || is_read_only(st)) return -kDosAccessDenied;
        }
    } else if (mode == CreateMode::kFailIfExists) {
        flags |= O_EXCL;
    }

    int slot = free_slot();
    if (slot < 0) return -kDosTooManyOpenFiles;  // before the file is touched
    int fd = open_descriptor(resolved.path, flags, drive_of(name), read_only ? 0444 : 0666);
    if (fd < 0) return negated_errno();
    if (read_only && resolved.state == NameState::kExists) {
        struct stat st {};
        if (::fstat(fd, &st) == 0) ::fchmod(fd, st.st_mode & 07555);
    }
    return take_slot(slot, fd, name);
}

}  // namespace

int dos_open(const char* name, OpenAccess access) {
    int flags;
    switch (access) {
        case OpenAccess::kRead: flags = O_RDONLY; break;
        case OpenAccess::kWrite: flags = O_WRONLY; break;
        case OpenAccess::kReadWrite: flags = O_RDWR; break;
        default: return -kDosInvalidAccess;
    }
    if (names_printer(name)) return open_printer();
    ResolvedName resolved;
    if (int rc = resolve_dos_path(name, Wildcards::kRefuse, resolved); rc != kDosOk) return rc;
    if (resolved.state != NameState::kExists) return missing_error(resolved);

    struct stat st {};
    if (::stat(resolved.path.c_str(), &st) != 0) return negated_errno();
    if (S_ISDIR(st.st_mode)) return -kDosAccessDenied;
    // The read-only attribute holds for every user, as on DOS.
    if (access != OpenAccess::kRead && is_read_only(st)) return -kDosAccessDenied;

    int slot = free_slot();
    if (slot < 0) return -kDosTooManyOpenFiles;
    int fd = open_descriptor(resolved.path, flags, drive_of(name));
    if (fd < 0) return negated_errno();
    return take_slot(slot, fd, name);
}

int dos_create(const char* name, uint16_t attributes) {
    return create_file(name, attributes, CreateMode::kTruncate);
}

int dos_create_new(const char* name, uint16_t attributes) {
    return create_file(name, attributes, CreateMode::kFailIfExists);
}

int dos_create_temporary(const char* name, std::string& temporary) {
    if (!name || !*name) return -kDosFileNotFound;
    const std::string given = name;
    const size_t cut = given.find_last_of("\\/:");
    const std::string folder = cut == std::string::npos ? std::string() : given.substr(0, cut + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        char leaf[32];
        std::snprintf(leaf, sizeof leaf, "~q%d_%d.tmp", int(getpid()) % 100000, attempt);
        temporary = folder + leaf;
        const int handle = dos_create_new(temporary.c_str());
        std::string path;
        if (handle >= 0 && resolve_dos_name(temporary.c_str(), path)) note_pending_file(path);
        if (handle != -kDosFileExists) return handle;
    }
    return -kDosFileExists;
}

bool dos_same_file(int handle, const char* name) {
    const int fd = descriptor_of(handle);
    if (fd < 0 || is_printer_handle(handle)) return false;
    std::string path;
    if (!name || !resolve_dos_name(name, path)) return false;
    struct stat open_file{}, named{};
    if (::fstat(fd, &open_file) != 0 || ::stat(path.c_str(), &named) != 0) return false;
    return open_file.st_dev == named.st_dev && open_file.st_ino == named.st_ino;
}

bool dos_same_name(const char* first, const char* second) {
    std::string a, b;
    if (!first || !second || !resolve_dos_name(first, a) || !resolve_dos_name(second, b))
        return false;
    struct stat one{}, other{};
    if (::stat(a.c_str(), &one) != 0 || ::stat(b.c_str(), &other) != 0) return false;
    return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

int dos_commit(int handle) {
    if (handle >= 0 && handle < kStandardHandles) return kDosOk;
    if (is_printer_handle(handle)) return kDosOk;
    const int fd = descriptor_of(handle);
    if (fd < 0) return -kDosInvalidHandle;
    while (::fsync(fd) != 0) {
        if (errno == EINTR) continue;
        if (errno == EINVAL || errno == EROFS) break;  // nothing to commit on such a file
        if (!retry_after_critical_error(errno, drive_of_handle(handle), true)) return negated_errno();
    }
    return kDosOk;
}

int dos_close(int handle) {
    if (handle >= 0 && handle < kStandardHandles) return kDosOk;
    int fd = descriptor_of(handle);
    if (fd < 0) return -kDosInvalidHandle;
    g_descriptors[size_t(handle - kFirstFileHandle)] = -1;
    if (is_printer_handle(handle)) {
        g_printer[size_t(handle - kFirstFileHandle)] = false;
        if (printer_close() == 0) return kDosOk;
        return printer_fault() == PrinterFault::kDiskFull ? -kDosDiskFull : -kDosWriteFault;
    }
    // The descriptor is gone after close even when it reports EINTR; an I/O error on the
    // last flush is still reported.
    if (::close(fd) != 0 && errno != EINTR) return negated_errno();
    return kDosOk;
}

namespace {

// Up to count bytes at `position`, or at the file's own position when that is negative; a
// failing disk is put to the critical-error handler and, on Retry, read again.
int32_t read_bytes(int handle, void* buffer, uint32_t count, int64_t position) {
    int fd = descriptor_of(handle);
    if (fd < 0) return -kDosInvalidHandle;
    if (is_printer_handle(handle)) return 0;
    if (count > uint32_t(INT32_MAX)) count = uint32_t(INT32_MAX);
    auto* bytes = static_cast<unsigned char*>(buffer);
    uint32_t done = 0;
    while (done < count) {
        ssize_t n = position < 0 ? ::read(fd, bytes + done, count - done)
                                 : ::pread(fd, bytes + done, count - done, off_t(position + done));
        if (n < 0) {
            if (errno == EINTR) continue;
            if (done > 0) break;
            if (retry_after_critical_error(errno, drive_of_handle(handle), false)) continue;
            return errno == EBADF ? -kDosAccessDenied : negated_errno();
        }
        if (n == 0) break;  // end of file
        done += uint32_t(n);
    }
    return int32_t(done);
}

}  // namespace

int32_t dos_read(int handle, void* buffer, uint32_t count) {
    return read_bytes(handle, buffer, count, -1);
}

int32_t dos_read_at(int handle, int64_t position, void* buffer, uint32_t count) {
    if (position < 0 && descriptor_of(handle) >= 0 && !is_printer_handle(handle))
        return -kDosInvalidAccess;
    return read_bytes(handle, buffer, count, position);
}

FileStamp dos_file_stamp(int handle) {
    FileStamp stamp;
    const int fd = descriptor_of(handle);
    struct stat st{};
    if (fd < 0 || is_printer_handle(handle) || ::fstat(fd, &st) != 0) return stamp;
    stamp.device = uint64_t(st.st_dev);
    stamp.inode = uint64_t(st.st_ino);
    stamp.size = int64_t(st.st_size);
    stamp.changed_ns = int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    return stamp;
}

int32_t dos_write(int handle, const void* buffer, uint32_t count) {
    int fd = descriptor_of(handle);
    if (fd < 0) return -kDosInvalidHandle;
    if (is_printer_handle(handle)) {
        if (count == 0) return 0;
        return printer_write(buffer, count) == 0 ? int32_t(count) : 0;
    }
    if (count == 0) {
        off_t position = ::lseek(fd, 0, SEEK_CUR);
        if (position < 0) return errno == ESPIPE ? 0 : negated_errno();  // a device: nothing to cut
        int rc;
        do {
            rc = ::ftruncate(fd, position);
        } while (rc != 0 && (errno == EINTR ||
                             retry_after_critical_error(errno, drive_of_handle(handle), true)));
        if (rc != 0) return (errno == EINVAL || errno == EBADF) ? -kDosAccessDenied : negated_errno();
        return 0;
    }
    if (count > uint32_t(INT32_MAX)) count = uint32_t(INT32_MAX);
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    uint32_t done = 0;
    while (done < count) {
        ssize_t n = ::write(fd, bytes + done, count - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            // A full disk is a short write, as DOS reports it.
            if (done > 0 || errno == ENOSPC || errno == EDQUOT || errno == EFBIG) break;
            if (retry_after_critical_error(errno, drive_of_handle(handle), true)) continue;
            return errno == EBADF ? -kDosAccessDenied : negated_errno();
        }
        if (n == 0) break;
        done += uint32_t(n);
    }
    return int32_t(done);
}

int64_t dos_seek(int handle, int64_t offset, SeekFrom from) {
    int fd = descriptor_of(handle);
    if (fd < 0) return -kDosInvalidHandle;
    if (is_printer_handle(handle)) return 0;
    int whence;
    switch (from) {
        case SeekFrom::kStart: whence = SEEK_SET; break;
        case SeekFrom::kCurrent: whence = SEEK_CUR; break;
        case SeekFrom::kEnd: whence = SEEK_END; break;
        default: return -kDosInvalidFunction;
    }
    off_t position = ::lseek(fd, off_t(offset), whence);
    if (position < 0) return errno == ESPIPE ? 0 : negated_errno();  // devices stay at 0
    return int64_t(position);
}

int64_t dos_file_size(int handle) {
    int fd = descriptor_of(handle);
    if (fd < 0) return -kDosInvalidHandle;
    if (is_printer_handle(handle)) return 0;
    struct stat st {};
    if (::fstat(fd, &st) != 0) return negated_errno();
    return S_ISREG(st.st_mode) ? int64_t(st.st_size) : 0;
}

int dos_get_file_time(int handle, uint16_t& time, uint16_t& date) {
    int fd = descriptor_of(handle);
    if (fd < 0) return -kDosInvalidHandle;
    if (is_printer_handle(handle)) return -kDosInvalidHandle;
    struct stat st {};
    if (::fstat(fd, &st) != 0) return negated_errno();
    pack_dos_time(st.st_mtime, time, date);
    return kDosOk;
}

}  // namespace host

// For tests only, loaded ahead of the C library (LD_PRELOAD for a program a test starts, or
// linked into a test binary): on the descriptors of files whose path holds a given text,
// write fails with ENOSPC as on a full disk, and read, fsync, fdatasync and close fail with
// EIO as a failing disk makes them fail. The variable QRX_TEST_IO_FAULT says which calls and
// the text: "write:TEXT", "read:TEXT", "fsync:TEXT", "close:TEXT" or several,
// "fsync,close:TEXT". A failing close still closes the descriptor. Without the variable
// every call goes through as it is.
#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

template <class Call>
Call next_call(const char* name) {
    return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

// True when the variable names the call and the descriptor's file path holds its text.
bool fails(const char* call, int fd) {
    const char* fault = std::getenv("QRX_TEST_IO_FAULT");
    if (!fault) return false;
    const char* colon = std::strchr(fault, ':');
    if (!colon || colon[1] == '\0') return false;
    const size_t length = std::strlen(call);
    bool named = false;
    for (const char* p = fault; p < colon;) {
        const char* end = p;
        while (end < colon && *end != ',') ++end;
        if (size_t(end - p) == length && std::strncmp(p, call, length) == 0) named = true;
        p = end + 1;
    }
    if (!named) return false;
    char link[64], path[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, path, sizeof path - 1);
    if (n <= 0) return false;
    path[n] = '\0';
    return std::strstr(path, colon + 1) != nullptr;
}

// A call that commits a file: the real one, or a failure without it.
int commit_call(const char* name, int fd) {
    if (fails("fsync", fd)) {
        errno = EIO;
        return -1;
    }
    return next_call<int (*)(int)>(name)(fd);
}

}  // namespace

extern "C" int fsync(int fd) { return commit_call("fsync", fd); }
extern "C" int fdatasync(int fd) { return commit_call("fdatasync", fd); }

extern "C" ssize_t write(int fd, const void* bytes, size_t count) {
    static const auto real = next_call<ssize_t (*)(int, const void*, size_t)>("write");
    if (count > 0 && fails("write", fd)) {
        errno = ENOSPC;
        return -1;
    }
    return real(fd, bytes, count);
}

extern "C" ssize_t read(int fd, void* bytes, size_t count) {
    static const auto real = next_call<ssize_t (*)(int, void*, size_t)>("read");
    if (count > 0 && fails("read", fd)) {
        errno = EIO;
        return -1;
    }
    return real(fd, bytes, count);
}

extern "C" int close(int fd) {
    static const auto real = next_call<int (*)(int)>("close");
    const bool fail = fails("close", fd);
    const int rc = real(fd);
    if (!fail) return rc;
    errno = EIO;
    return -1;
}

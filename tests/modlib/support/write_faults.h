// A full disk for the tests of the writers: while a WriteLimit stands, no file of this process
// (or of a child it starts) grows beyond the limit, and a write past it fails as on a full
// disk (RLIMIT_FSIZE with SIGXFSZ ignored). A failing disk under fsync or close
// (tests/host/io_fault_shim.cpp). And the temporary files a failed replacement would leave
// behind.
#pragma once

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

class WriteLimit {
public:
    explicit WriteLimit(rlim_t bytes) {
        ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        struct rlimit small = saved_;
        small.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &small);
    }
    ~WriteLimit() { ::setrlimit(RLIMIT_FSIZE, &saved_); }
    WriteLimit(const WriteLimit&) = delete;
    WriteLimit& operator=(const WriteLimit&) = delete;

private:
    struct rlimit saved_ {};
};

// The environment of a program started with the shim loaded ahead of the C library (the
// sanitizers' runtime accepts a library before it) and the shim's setting ("CALLS:TEXT").
inline std::vector<std::string> io_fault_environment(const std::string& setting) {
    const char* asan = std::getenv("ASAN_OPTIONS");
    return {"LD_PRELOAD=" + std::string(std::getenv("QRX_TEST_BIN_DIR")) + "/libqrx_io_fault.so",
            "QRX_TEST_IO_FAULT=" + setting,
            "ASAN_OPTIONS=" + std::string(asan ? std::string(asan) + ":" : "") + "verify_asan_link_order=0"};
}

// While an IoFault stands, the calls it names ("write", "fsync", "close" or several,
// "fsync,close") fail on the files whose path holds `text` in this process, when its test
// binary links the shim.
class IoFault {
public:
    IoFault(const std::string& calls, const std::string& text) : setting_(calls + ":" + text) {
        ::setenv("QRX_TEST_IO_FAULT", setting_.c_str(), 1);
    }
    ~IoFault() { ::unsetenv("QRX_TEST_IO_FAULT"); }
    IoFault(const IoFault&) = delete;
    IoFault& operator=(const IoFault&) = delete;

private:
    std::string setting_;
};

// The three ways a disk fails a writer after it made its file: a full disk (in this process
// at `limit` bytes of any file, in a program it starts on the files whose path holds
// `text`), a failing fsync and a failing close on the files whose path holds `text`. Each
// stands in this process while the object `begin` gives lives, and in a program started with
// `child_environment` added to its own (without `begin`: a program's arena is a file too,
// which a limit on every file would stop).
struct DiskFault {
    const char* what;
    std::function<std::shared_ptr<void>()> begin;
    std::vector<std::string> child_environment;
};
inline std::vector<DiskFault> disk_faults(rlim_t limit, const std::string& text) {
    return {
        {"full disk", [limit] { return std::make_shared<WriteLimit>(limit); },
         io_fault_environment("write:" + text)},
        {"failing fsync", [text] { return std::make_shared<IoFault>("fsync", text); },
         io_fault_environment("fsync:" + text)},
        {"failing close", [text] { return std::make_shared<IoFault>("close", text); },
         io_fault_environment("close:" + text)},
    };
}

// The names of the replacements' temporary files ("~q...tmp") in the folder.
inline std::vector<std::string> temporary_files(const std::string& folder) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("~q", 0) == 0 && name.size() > 4 && name.substr(name.size() - 4) == ".tmp")
            found.push_back(name);
    }
    return found;
}

}  // namespace testing_support

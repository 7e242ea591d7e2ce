// Shared by the host tests and the test programs they start: the record a child changes in
// its parent's arena, and small file and directory helpers.
#pragma once

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace qrx_test {

struct [[gnu::packed]] SharedRecord {
    char magic[8];      // "PARENT" from the parent
    uint32_t counter;   // the child adds 1
    char text[20];      // the child writes "changed by child"
};
static_assert(sizeof(SharedRecord) == 32);

inline std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline bool write_file(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    return bool(out);
}

// A fresh directory under the system's temporary directory, removed with the object.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qrx_host_XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// The folder of the test programs (first on PATH for the tests).
inline std::string test_bin_dir() {
    const char* dir = std::getenv("QRX_TEST_BIN_DIR");
    return dir ? dir : "";
}

}  // namespace qrx_test

/*
 * Sets up the surroundings of a target once per process and rewinds the key script for each input.
 * The folder's name doubles as the sign that the setup is done. Failures of the setup or of a file
 * write abort, so they cannot pass for a result of the reader.
 */
#include "fuzz/support/fuzz_target.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "host/arena.h"

namespace fuzz {
namespace {

// The headless screen's slice of the shared system area, which holds the key script's
// position: cleared, the next key comes from the start of the script, as in a new tree of
// programs.
constexpr uint32_t kHeadlessSlice = 0x80, kHeadlessSliceBytes = 0x80;

std::string g_folder;

void remove_scratch_folder() {
    std::error_code ec;
    // Leaves the folder before deleting it; the error-code forms keep a failure from throwing
    // during exit.
    std::filesystem::current_path("/", ec);
    std::filesystem::remove_all(g_folder, ec);
}

void enter_scratch_folder(const char* key_script) {
    std::string pattern = std::filesystem::temp_directory_path().string() + "/qrx-fuzz-XXXXXX";
    if (!::mkdtemp(pattern.data()) || ::chdir(pattern.c_str()) != 0) {
        std::perror("qrx fuzz: scratch folder");
        std::abort();
    }
    // mkdtemp has replaced the X's in place, so pattern now holds the real name.
    g_folder = pattern;
    std::atexit(remove_scratch_folder);
    ::setenv("QRX_SCREEN", "headless", 1);
    for (const char* name : {"QRX_SCREEN_DUMP", "QRX_RESERVE", "CGIPATH", "QRX_PRINTER", "QRX_PROGRAM_DIR",
                             "METAOUTPUT", "QRX_PRN_FILE", "QRX_PLOTTER_FILE", "QRX_GFX_RECORD"})
        ::unsetenv(name);
    const std::string keys = g_folder + "/keys.txt";
    write_input(keys.c_str(), reinterpret_cast<const uint8_t*>(key_script), std::strlen(key_script));
    ::setenv("QRX_KEYS", keys.c_str(), 1);
}

}  // namespace

const char* const kAnyKeys =
    "<Esc><Esc><Esc><Esc><Esc><Esc><Esc><Esc><Esc><Esc><Esc><Esc><Esc><Esc><Esc><Esc>"
    "<Esc><Esc><Esc><Esc><Esc><Esc><Esc><Esc><Esc><Esc><Esc><Esc><Esc><Esc><Esc><Esc>";

void begin_input(const char* key_script) {
    // Only the first call's script is written to the key file; later calls replay it whatever they
    // pass.
    if (g_folder.empty()) enter_scratch_folder(key_script);
    std::memset(host::shared_system_area() + kHeadlessSlice, 0, kHeadlessSliceBytes);
}

void write_input(const char* name, const uint8_t* data, size_t size) {
    const int fd = ::open(name, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool written = fd >= 0;
    // A write may take fewer bytes than asked: if 6 of 10 go out, the next starts at 6 with 4
    // left. Size 0 skips the loop and leaves an empty file.
    for (size_t at = 0; written && at < size;) {
        const ssize_t n = ::write(fd, data + at, size - at);
        written = n > 0;
        if (written) at += size_t(n);
    }
    if (fd >= 0 && ::close(fd) != 0) written = false;
    if (!written) {
        std::perror("qrx fuzz: the input file");
        std::abort();
    }
}

void invariant_broken(const char* where, const char* what) {
    std::fprintf(stderr, "\n==== %s: invariant broken: %s\n", where, what);
    std::fflush(stderr);
    // abort skips the exit handlers, so the scratch folder and its input file remain.
    std::abort();
}

}  // namespace fuzz

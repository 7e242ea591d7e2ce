// The whole-file writer over the DOS file layer.
#include "host/whole_file.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "host/dos_error.h"
#include "host/dos_files.h"

namespace host {
namespace {

// A failure after the new file was made: a full disk as such, anything else (a failed write,
// commit or close) as a write fault, so that no caller takes it for a file never made.
int after_create(int rc) { return rc == -kDosDiskFull ? rc : -kDosWriteFault; }

// The folder part of a name, separator included ("" for a bare name).
std::string folder_of(const std::string& name) {
    size_t cut = name.find_last_of("\\/:");
    return cut == std::string::npos ? std::string() : name.substr(0, cut + 1);
}

}  // namespace

bool whole_file_folder_exists(const char* name) {
    std::string path;
    if (!name || !*name || !resolve_dos_name(name, path)) return false;
    std::string folder = folder_of(name);
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    if (folder.empty() || (folder.size() == 2 && folder[1] == ':')) return true;
    uint16_t attributes = 0;
    return dos_get_attributes(folder.c_str(), attributes) == 0 && (attributes & kAttrDirectory);
}

int write_whole_file(const char* name, const std::string& bytes) {
    if (!name || !*name) return -kDosFileNotFound;
    std::string temporary;
    const int handle = dos_create_temporary(name, temporary);
    if (handle < 0) return handle;
    size_t at = 0;
    int rc = 0;
    while (at < bytes.size()) {
        uint32_t chunk = uint32_t(std::min<size_t>(bytes.size() - at, 1u << 20));
        int32_t n = dos_write(handle, bytes.data() + at, chunk);
        if (n < 0) {
            rc = after_create(n);
            break;
        }
        if (uint32_t(n) != chunk) {
            rc = -kDosDiskFull;
            break;
        }
        at += chunk;
    }
    if (rc == 0 && (rc = dos_commit(handle)) != 0) rc = after_create(rc);
    const int closed = dos_close(handle);
    if (rc == 0 && closed < 0) rc = after_create(closed);
    if (rc == 0) rc = dos_replace_file(temporary.c_str(), name);
    if (rc != 0) dos_delete(temporary.c_str());
    return rc;
}

}  // namespace host

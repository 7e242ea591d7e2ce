// The pending temporary files and their removal at exit.
#include "host/pending_files.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace host {
namespace {

// Never destroyed: it is needed by the handler at exit, after the static destructors.
std::vector<std::string>& pending() {
    static auto* files = new std::vector<std::string>;
    return *files;
}

std::string absolute(const std::string& path) {
    if (!path.empty() && path[0] == '/') return path;
    char folder[4096];
    if (!::getcwd(folder, sizeof folder)) return path;
    return std::string(folder) + "/" + path;
}

void remove_pending_files() {
    for (const std::string& path : pending()) ::unlink(path.c_str());
    pending().clear();
}

}  // namespace

void note_pending_file(const std::string& host_path) {
    static const bool hooked = [] { return std::atexit(remove_pending_files) == 0; }();
    (void)hooked;
    pending().push_back(absolute(host_path));
}

void forget_pending_file(const std::string& host_path) {
    const std::string path = absolute(host_path);
    auto& files = pending();
    files.erase(std::remove(files.begin(), files.end(), path), files.end());
}

}  // namespace host

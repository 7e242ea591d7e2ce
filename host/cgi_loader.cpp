// Stand-in for the graphics driver manager's loader.
#include "host/cgi_loader.h"

#include <cctype>
#include <string>
#include <vector>

#include "host/dos_files.h"
#include "host/environment.h"
#include "host/programs.h"

namespace host {
namespace {

struct Manager {
    int16_t status = 0;
    std::vector<std::string> pending;  // drivers still to load
    bool read_config = false;
    int loaded = 0;
    bool holds_memory = false;
};
Manager g;

bool is_metafile_driver(const std::string& name) {
    std::string upper;
    for (char c : name) upper += char(std::toupper(static_cast<unsigned char>(c)));
    return upper.find("META") != std::string::npos;
}

// The driver names of "CGI.CFG" in `directory` (empty: the current one).
int16_t read_config(const std::string& directory, std::vector<std::string>& names) {
    std::string path = directory.empty() ? "CGI.CFG" : directory + "\\CGI.CFG";
    int handle = dos_open(path.c_str(), OpenAccess::kRead);
    if (handle < 0) return kCgiConfigNotFound;
    std::string text;
    char buffer[512];
    int32_t n;
    while ((n = dos_read(handle, buffer, sizeof buffer)) > 0 && text.size() < 65536)
        text.append(buffer, size_t(n));
    dos_close(handle);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
        size_t first = 0;
        while (first < line.size() && std::isspace(static_cast<unsigned char>(line[first]))) ++first;
        line.erase(0, first);
        if (line.empty() || line[0] == ';') continue;
        names.push_back(line);
    }
    return names.empty() ? kCgiBadConfig : 0;
}

}  // namespace

std::string cgi_default_directory() {
    if (const char* path = env_get("CGIPATH"); path && *path) return path;
    std::string config;
    if (!find_package_file("CGI.CFG", config)) return {};
    return package_data_folder();
}

int16_t cgi_query(CgiParameterBlock& block) {
    block.status = g.status;
    return 0;
}

int16_t cgi_load(CgiParameterBlock& block) {
    if (g.status != 0 && g.status != 5) return kCgiNothingToLoad;
    if (!g.read_config) {
        std::string directory;
        if (!block.directory.is_null()) {
            const char* text = static_cast<const char*>(resolve(block.directory, 1));
            if (!text) return kCgiConfigNotFound;
            for (uint32_t i = 0; i < 80 && text[i]; ++i) directory += text[i];
        }
        std::vector<std::string> names;
        int16_t rc = read_config(directory, names);
        if (rc != 0) return rc;
        g.pending = names;
        g.read_config = true;
    }
    bool loaded_any = false;
    for (auto it = g.pending.begin(); it != g.pending.end();) {
        if (is_metafile_driver(*it)) {
            if (block.memory.is_null() || block.memory_size <= 0) {
                ++it;
                continue;
            }
            if (block.memory_size < kCgiMetafileBytes) return kCgiMemoryTooSmall;
        }
        it = g.pending.erase(it);
        ++g.loaded;
        loaded_any = true;
    }
    if (!loaded_any) return kCgiNothingToLoad;
    g.status = 5;
    return 0;
}

int16_t cgi_unload(CgiParameterBlock& block) {
    block.status = 0;
    g = Manager{};
    return 0;
}

int16_t cgi_metafile_size(CgiParameterBlock&, int32_t& needed) {
    needed = kCgiMetafileBytes;
    if (g.status == 5) {
        bool waiting = false;
        for (const std::string& name : g.pending) waiting = waiting || is_metafile_driver(name);
        if (!waiting) needed = 0;
    }
    return 0;
}

int16_t cgi_hand_memory(CgiParameterBlock& block, int32_t size) {
    if (g.status != 2) return kCgiNotResident;
    if (block.memory.is_null() || size < kCgiMetafileBytes) return kCgiMemoryTooSmall;
    g.status = 3;
    g.holds_memory = true;
    return 0;
}

int16_t cgi_take_memory(CgiParameterBlock&) {
    if (!g.holds_memory) return kCgiNotResident;
    g.holds_memory = false;
    g.status = 2;
    return 0;
}

void cgi_set_resident(bool resident) {
    g = Manager{};
    g.status = resident ? 2 : 0;
}

int cgi_loaded_drivers() { return g.loaded; }

}  // namespace host

// The metafile's name.
#include "graph/see/metafile_name.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "graph/draw/device.h"
#include "graph/see/viewer.h"
#include "host/dos_files.h"
#include "host/environment.h"
#include "host/gfx_kit.h"

namespace graph_see {
namespace {

constexpr const char* kVariable = "METAOUTPUT";
constexpr const char* kKitDefault = "metafile.cgm";
constexpr int kNames = 10000;

bool exists(const std::string& name) {
    uint16_t attributes = 0;
    return host::dos_get_attributes(name.c_str(), attributes) == 0;
}

// The number of a "metaNNNN.cgm" name, -1 for another name.
int number_of(const std::string& name) {
    unsigned n = 0;
    char tail[8] = {};
    if (name.size() == 12 && std::sscanf(name.c_str(), "meta%4u.%3s", &n, tail) == 2 &&
        std::strcmp(tail, "cgm") == 0)
        return int(n);
    return -1;
}

// The parent's "METAOUTPUT=" string of the environment table, when there is one.
void tell_parent(const std::string& name) {
    auto* table = host::resolve_as<modlib::EnvironmentTable>(context().environment);
    if (!table) return;
    constexpr int size = sizeof(modlib::EnvironmentStrings::metaoutput);
    char* string = static_cast<char*>(host::resolve(table->strings[1], size));
    if (!string || std::strncmp(string, "METAOUTPUT=", modlib::kMetaNameAt) != 0) return;
    const size_t room = size_t(size - modlib::kMetaNameAt - 1);
    std::memset(string + modlib::kMetaNameAt, 0, size_t(size - modlib::kMetaNameAt));
    std::memcpy(string + modlib::kMetaNameAt, name.data(), std::min(room, name.size()));
}

}  // namespace

bool choose_metafile_name() {
    const char* set = host::env_get(kVariable);
    std::string name = set && *set ? set : kKitDefault;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    if (!exists(name)) return true;
    const int from = number_of(name) + 1;
    for (int k = 0; k < kNames; ++k) {
        char text[16];
        std::snprintf(text, sizeof text, "meta%04d.cgm", (from + k) % kNames);
        if (exists(text)) continue;
        host::env_set(kVariable, text);
        tell_parent(text);
        return true;
    }
    return false;
}

void name_the_metafile(int device) {
    if (device != graph_draw::kMetafile || choose_metafile_name()) return;
    context().state = kStateError;
    viewer_fail(host::kCgiInternalError);
}

}  // namespace graph_see

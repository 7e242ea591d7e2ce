// The environment strings: get, set, put, remove.
#include "host/environment.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "host/dos_error.h"

namespace host {
namespace {

bool valid_name(const char* name) {
    return name && *name && !std::strchr(name, '=');
}

}  // namespace

const char* env_get(const char* name) {
    if (!valid_name(name)) return nullptr;
    return std::getenv(name);
}

int env_set(const char* name, const char* value) {
    if (!valid_name(name)) return kDosBadEnvironment;
    if (!value || !*value) return env_remove(name);
    if (setenv(name, value, 1) != 0) return errno == ENOMEM ? kDosNotEnoughMemory : kDosBadEnvironment;
    return kDosOk;
}

int env_put(const char* name_equals_value) {
    if (!name_equals_value) return kDosBadEnvironment;
    const char* equals = std::strchr(name_equals_value, '=');
    if (!equals || equals == name_equals_value) return kDosBadEnvironment;
    std::string name(name_equals_value, size_t(equals - name_equals_value));
    return env_set(name.c_str(), equals + 1);
}

int env_remove(const char* name) {
    if (!valid_name(name)) return kDosBadEnvironment;
    unsetenv(name);
    return kDosOk;
}

}  // namespace host

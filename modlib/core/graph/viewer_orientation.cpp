// The viewer's page orientation: the user's environment first, then the chart's options.
#include "modlib/core/graph/viewer_orientation.h"

#include <cctype>
#include <string>

#include "host/environment.h"

namespace modlib {
namespace {

constexpr char kName[] = "ORIENTATION";
constexpr char kPortrait[] = "portrait";
constexpr char kLandscape[] = "landscape";

struct UserOrientation {
    bool given = false;
    std::string value;
};

// Read once, before the program puts a value of its own.
const UserOrientation& user_orientation() {
    static const UserOrientation user = [] {
        UserOrientation u;
        if (const char* v = host::env_get(kName)) {
            u.given = true;
            u.value = v;
        }
        return u;
    }();
    return user;
}

bool is_portrait(const std::string& value) {
    std::string lower;
    for (char c : value) lower += char(std::tolower(uint8_t(c)));
    return lower == kPortrait;
}

}  // namespace

const char* viewer_orientation(const OutputOptions* options) {
    const UserOrientation& user = user_orientation();
    if (user.given) return is_portrait(user.value) ? kPortrait : kLandscape;
    return options && options->orientation == 1 ? kLandscape : kPortrait;
}

void restore_user_orientation() {
    const UserOrientation& user = user_orientation();
    if (user.given) host::env_set(kName, user.value.c_str());
    else host::env_remove(kName);
}

}  // namespace modlib

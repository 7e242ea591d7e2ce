// The session's hooks into the upper layers.
#include "modlib/session/session_hooks.h"

namespace modlib {

SessionHooks& session_hooks() {
    static SessionHooks hooks;
    return hooks;
}

}  // namespace modlib

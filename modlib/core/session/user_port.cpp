// The port to the user side, and its null default.
#include "modlib/core/session/user_port.h"

namespace modlib {
namespace {

UserPort g_null_port;
UserPort* g_port = &g_null_port;

}  // namespace

CaseGates detail::g_case_gates;

UserPort& user_port() { return *g_port; }

void set_user_port(UserPort* port) { g_port = port ? port : &g_null_port; }

void warn_with_notice(Notice notice) {
    g_port->beep_times(1);
    g_port->show_notice(notice);
}

}  // namespace modlib

// What the layers without a screen need from the side that talks with the user: the break
// look-ahead of long transfers, the warning tone, numbered notices and messages that wait
// for a key, the printer's yes/no question, the recovery of a failed report write, the
// progress bar and the system-error exit.
//
// The module's screen layer installs its one implementation when the session starts. Until
// then (and in programs without a screen) the null port answers: no break, no tone,
// nothing shown, every question no, a failed output given up, no system error box.
#pragma once

#include <cstdint>

#include "modlib/core/session/notices.h"

namespace modlib {

// A data file refused by its opener: "File " and the name at (row, column) with the text on
// the next row (no lines without a name), then the tone when asked for, the wait for a key
// and the rows from `row` down blanked. A row of 0 or less means the two rows above the
// message line.
struct FileRefusal {
    int row = 0;
    int column = 1;
    const char* name = nullptr;
    int name_width = 0;
    const char* text = nullptr;
    int text_length = 0;
    bool tone = true;
};

class UserPort {
public:
    virtual ~UserPort() = default;
    // Looks ahead for Ctrl-C or Ctrl-Break and asks; 1 when the user confirmed a break.
    virtual int poll_break_key() { return 0; }
    virtual void beep_times(int /*times*/) {}
    virtual void show_notice(Notice /*notice*/) {}
    // The text on the message line, then the wait for a key.
    virtual void show_message_wait(const char* /*text*/, int /*length*/) {}
    // A question on the message line (its whole text): 1 yes, 0 no.
    virtual int ask_yes_no_text(const char* /*text*/, int /*length*/) { return 0; }
    // After a failed write on output unit 6 or 7: 0 when the output was redirected (`unit`
    // then names the unit to write again), 1 to give it up.
    virtual int handle_output_failure(int& /*unit*/) { return 1; }
    // Closes the progress bar when one is open.
    virtual void close_progress_bar() {}
    // Draws the progress bar up to the count (nothing when none is open).
    virtual void advance_progress_bar(int32_t /*count*/) {}
    virtual void show_file_refusal(const FileRefusal& /*refusal*/) {}
    // The system-error box; the module ends.
    virtual void show_system_error(int /*number*/) {}
};

// What keeps the per-case calls of a data pass cheap: the count at which an open progress bar
// moves next (the largest count while none is open), and how many break polls the screen lets
// go by without a look (it sets them itself; 0 asks at every case).
struct CaseGates {
    int32_t progress_next = INT32_MAX;
    uint32_t polls_to_skip = 0;
};
namespace detail {
extern CaseGates g_case_gates;
}
// Inline: read_case looks at the gates for every case.
inline CaseGates& case_gates() { return detail::g_case_gates; }

UserPort& user_port();
// Makes `port` the one the lower layers call (it must outlive the program's use of them);
// nullptr puts the null port back.
void set_user_port(UserPort* port);

// The tone once, then the notice: how the lower layers report a refusal.
void warn_with_notice(Notice notice);

}  // namespace modlib

// get_key with its status windows, macro recording, comments and playback; the keyboard
// and mouse wait with the break question; the break look-ahead of long computations.
#include "modlib/ui/screen/key_reader.h"

#include <cstdio>
#include <cstring>

#include "host/clock.h"
#include "host/headless.h"
#include "host/key_words.h"
#include "host/keyboard.h"
#include "modlib/core/dos/dos_layer.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/session/user_port.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/machine_services.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/mouse_keys.h"
#include "modlib/ui/screen/pick_lists.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"
#include "modlib/ui/screen/entry_fields.h"
#include "modlib/ui/screen/file_dialogs.h"
#include "modlib/core/session/module_options.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/dialogs/variable_review.h"
#include "modlib/ui/session/command_file.h"
#include "modlib/ui/session/macro_files.h"
#include "modlib/ui/session/options_screen.h"
#include "modlib/ui/session/session.h"

namespace modlib {
namespace {

constexpr int64_t kBreakPollMilliseconds = 50;
constexpr char kRecordingBar[] = " RECORDING MACRO; {}-comments; <Ctrl+Home>-finish ";
constexpr char kSavePrompt[] =
    " Press <Alt> and F1..F10 to save macro   <Ctrl+End> to review macros or <esc>   ";
constexpr char kCommentsTitle[] = " Comments reading: ";
constexpr char kExecuting[] = " Executing macro AltF";
constexpr char kInterruptMacro[] = " INTERRUPT macro? (Y/N)";
constexpr char kAbandonMacro[] = " Abandon macro? (Y/N)";
constexpr char kCannotOpen[] = " File qrxterm.maccan not be opend ";
static_assert(sizeof kRecordingBar - 1 == 50);
static_assert(sizeof kSavePrompt - 1 == 80);

constexpr int kOptionMacroList = 2;
constexpr int kCommentMax = 80;
constexpr int kCommentShown = 59;
constexpr int kCommentColumn = 21;
constexpr uint8_t kScrollLockBit = 0x10;

enum class Step : uint8_t { kKey, kNone, kAgain };

void hide_cursor() { set_hardware_cursor(1, screen_rows() + 1); }

void show_comment_text() {
    auto& m = macro_state();
    int first = m.comment_length > kCommentShown ? m.comment_length - kCommentShown : 0;
    int n = m.comment_length - first;
    set_colour_field();
    write_text_at(2, kCommentColumn, n, m.comment + first);
    set_colour_normal();
    set_hardware_cursor(kCommentColumn + n, 2);
}

void open_status_window() {
    auto& m = macro_state();
    m.status_window_shown = 0;
    if (m.comment_mode) {
        open_box(1, 1, 80, 3, 1);
        write_text_at(2, 2, int(sizeof kCommentsTitle - 1), kCommentsTitle);
        show_comment_text();
    } else if (m.recording) {
        push_window(1, 2, 50, 1);
        set_colour_bar();
        write_text_at(1, 2, 50, kRecordingBar);
        set_colour_normal();
    } else if (m.waiting_to_save) {
        open_window(1, 1, 42, 4, 1);
        write_text_at(2, 2, 40, kSavePrompt);
        write_text_at(3, 2, 40, kSavePrompt + 40);
        set_colour_normal();
    } else if (m.playing) {
        open_box(1, 1, 28, 3, 1);
        char text[24];
        std::memcpy(text, kExecuting, sizeof kExecuting - 1);
        std::memcpy(text + 21, m.macro_number, 2);
        text[23] = ' ';
        set_colour_bar();
        write_text_at(2, 2, 24, text);
        set_colour_normal();
    } else {
        return;
    }
    m.status_window_shown = 1;
}

void close_status_window() {
    auto& m = macro_state();
    if (!m.status_window_shown) return;
    pop_window();
    m.status_window_shown = 0;
}

int ask_interrupt_macro() {
    return ask_yes_no_line(int(sizeof kInterruptMacro - 1), kInterruptMacro, 0);
}

void advance_macro_position() { ++unit_table().position[kMacroUnit - 1]; }

// A failed write to the recording ends it and drops the file.
void recording_failed() {
    auto& m = macro_state();
    m.recording = 0;
    m.comment_mode = 0;
    hide_cursor();
    show_notice_line(Notice::kWriteError, 0);
    discard_recording_file();
}

// Appends to the recording; false when that failed (the recording is over then).
bool record_byte(uint8_t byte) {
    if (append_macro_key(byte) != 0) {
        recording_failed();
        return false;
    }
    advance_macro_position();
    return true;
}

void end_comment() {
    macro_state().comment_mode = 0;
    hide_cursor();
}

void comment_key(KeyEvent key) {
    auto& m = macro_state();
    uint8_t ch = uint8_t(key & 0xFF), scan = uint8_t(key >> 8);
    if (ch == '}' || ch == 13) {
        end_comment();
        record_byte('}');
        return;
    }
    if (ch == 8 || (ch == 0 && scan == host::kScanLeft)) {
        // Never back over the opening brace.
        if (m.comment_length == 0) return;
        --unit_table().position[kMacroUnit - 1];
        if (append_macro_key(' ') != 0) {
            recording_failed();
            return;
        }
        m.comment[--m.comment_length] = ' ';
        return;
    }
    if (ch < ' ' || ch > 'z') return;
    if (!record_byte(ch)) return;
    m.comment[m.comment_length++] = char(ch);
    if (m.comment_length >= kCommentMax) {
        end_comment();
        record_byte('}');
    }
}

void waiting_key(KeyEvent key) {
    auto& m = macro_state();
    uint8_t ch = uint8_t(key & 0xFF), scan = uint8_t(key >> 8);
    if (ch == 27) {
        if (ask_yes_no_line(int(sizeof kAbandonMacro - 1), kAbandonMacro, 0)) {
            m.waiting_to_save = 0;
            discard_recording_file();
        }
    } else if (ch == 0 && scan >= host::kScanAltF1 && scan <= host::kScanAltF10) {
        const SaveResult saved = save_recording_as(scan - (host::kScanAltF1 - 1));
        if (saved == SaveResult::kSaved || saved == SaveResult::kLost) m.waiting_to_save = 0;
    }
}

void toggle_recording() {
    auto& m = macro_state();
    if (m.recording) {
        m.recording = 0;
        m.waiting_to_save = 1;
        return;
    }
    if (open_recording_file() != 0) {
        set_colour_highlight_reverse();
        write_text_at(25, 1, int(sizeof kCannotOpen - 1), kCannotOpen);
        set_colour_normal();
        warning_tone();
        return;
    }
    m.recording = 1;
    m.comment_mode = 0;
}

void start_playing(int n) {
    auto& m = macro_state();
    if (open_macro_for_playing(n) != 0) return;
    m.playing = 1;
    m.scan_byte_next = 0;
    m.read_new_key = 1;
}

// Steps 7 and 8: the byte goes out (and into the recording).
// F10 in a field that asks for a variable: the data file's names in a window; the chosen
// number goes into the field. True when one was chosen.
bool pick_variable_for_field() {
    auto& field = entry_field_state();
    const char* names = open_file_names();
    const int count = session_block().variable_count;
    if (!names || count < 1 || session_block().data_file_status != 3) return false;
    static const char kTitle[] = "  V A R I A B L E S  ";
    int16_t current = 1;
    if (pick_name_grid(names, count, screen_rows(), current, kTitle, int(sizeof kTitle - 1)) != 0)
        return false;
    // The number left-aligned; the rest of the field blank up to its last position, which
    // holds the end marker while the field is edited.
    const int room = field.field_capacity - 1;
    char digits[8];
    const int n = std::snprintf(digits, sizeof digits, "%d", int(current));
    if (n < 1 || n > room) return false;
    std::memset(field.field_text, ' ', size_t(room));
    std::memcpy(field.field_text, digits, size_t(n));
    return true;
}

Step hand_out(uint8_t byte, bool character, uint8_t& out) {
    auto& m = macro_state();
    if (m.recording) {
        if (!record_byte(byte)) {
            out = byte;
            return Step::kKey;
        }
        if (character && byte == '{') {
            m.comment_mode = 1;
            m.comment_length = 0;
            std::memset(m.comment, ' ', sizeof m.comment);
            return Step::kAgain;
        }
    }
    out = byte;
    return Step::kKey;
}

Step play_byte(uint8_t& out) {
    auto& m = macro_state();
    if (interactive_flag() || session_block().playback_break_test) {
        if (is_break_word(host::key_peek())) {
            host::key_take();
            if (ask_interrupt_macro()) {
                stop_playback();
                return Step::kAgain;
            }
        }
    }
    uint8_t byte;
    if (read_macro_key(byte) != 0) {
        stop_playback();
        return Step::kAgain;
    }
    while (!m.scan_byte_next && byte == '{') {
        do {
            if (read_macro_key(byte) != 0) {
                stop_playback();
                return Step::kAgain;
            }
        } while (byte != '}');
        if (read_macro_key(byte) != 0) {
            stop_playback();
            return Step::kAgain;
        }
    }
    m.scan_byte_next = (!m.scan_byte_next && byte == 0) ? 1 : 0;
    out = byte;
    return Step::kKey;
}

Step read_new_key(uint8_t& out) {
    auto& m = macro_state();
    session_block().scroll_lock = (host::key_shift_state() & kScrollLockBit) ? 1 : 0;
    KeyEvent key;
    if (read_key_or_mouse(key) != 0) return Step::kNone;
    // The grey keys of the extended keyboard come as E0h with the scan code.
    if ((key & 0xFF) == 0xE0 && (key >> 8) != 0) key = KeyEvent(key & 0xFF00);
    uint8_t ch = uint8_t(key & 0xFF), scan = uint8_t(key >> 8);
    bool extended = ch == 0;

    if (extended && scan == host::kScanCtrlEnd && !m.comment_mode && !m.recording) {
        if (module_option_offered(kOptionMacroList)) show_macro_list();
        else show_notice_line(Notice::kNotAvailable, 0);
        return Step::kAgain;
    }
    if (m.recording && m.comment_mode) {
        comment_key(key);
        return Step::kAgain;
    }
    if (m.waiting_to_save) {
        waiting_key(key);
        return Step::kAgain;
    }
    if (extended && scan == host::kScanF1 && entry_field_state().global_name_link > 0) {
        // F1 in a file-name field: the list of matching files.
        switch (expand_global_file_name()) {
            case 0: return Step::kAgain;
            case 2: key = KeyEvent(0x00FF); break;
            default: break;  // the field was loaded: the key goes out
        }
        extended = (key & 0xFF) == 0;
    }
    if (extended && scan == host::kScanF10 && entry_field_state().variable_field > 0 &&
        entry_field_state().field_text != nullptr) {
        // The field takes the chosen number as if typed and ends (key word 0); Esc types
        // nothing.
        if (!pick_variable_for_field()) return Step::kAgain;
        key = 0;
        scan = 0;
    }
    if (extended) {
        if (scan == host::kScanF1 || scan == host::kScanF9 || scan == host::kScanF10) {
            if (options_key_hook(key) != 0) return Step::kAgain;
        } else if (scan == host::kScanCtrlHome) {
            toggle_recording();
            return Step::kAgain;
        } else if (scan >= host::kScanAltF1 && scan <= host::kScanAltF10 && !m.recording) {
            start_playing(scan - (host::kScanAltF1 - 1));
            return Step::kAgain;
        }
    }
    m.key = key;
    ch = uint8_t(key & 0xFF);
    m.read_new_key = ch == 0 ? 0 : 1;
    return hand_out(ch, ch != 0, out);
}

Step hand_out_scan(uint8_t& out) {
    auto& m = macro_state();
    m.read_new_key = 1;
    return hand_out(uint8_t(m.key >> 8), false, out);
}

uint8_t get_key_byte() {
    static uint8_t last = 0;
    get_key(last);
    return last;
}

}  // namespace

MacroState& macro_state() {
    static MacroState state = [] {
        MacroState m;
        std::memset(m.comment, ' ', sizeof m.comment);
        std::memset(m.file_name, ' ', sizeof m.file_name);
        return m;
    }();
    return state;
}

uint8_t& interactive_flag() {
    static uint8_t flag = 1;
    return flag;
}

int16_t& session_key_word() {
    static int16_t word = 0;
    return word;
}

uint8_t screen_get_key() { return get_key_byte(); }

int get_key(uint8_t& key) {
    auto& m = macro_state();
    if (beeped_flag()) {
        beeped_flag() = 0;
        mark_command_file_error();
    }
    for (;;) {
        output_stopped() = 0;
        open_status_window();
        Step step = m.playing        ? play_byte(key)
                    : !m.read_new_key ? hand_out_scan(key)
                                      : read_new_key(key);
        close_status_window();
        if (step == Step::kAgain) continue;
        dos_error_word() = 0;
        return step == Step::kKey ? 0 : 1;
    }
}

uint8_t read_second_key() {
    uint8_t key = 0;
    get_key(key);
    if (key == 0) get_key(key);
    return key;
}

int read_key_or_mouse(KeyEvent& key) {
    auto& mouse = mouse_state();
    mouse.used = 0;
    for (;;) {
        // Headless, the wait shows the screen and takes a mouse event that comes next.
        host::input_wait();
        if (mouse.present) {
            if (uint16_t word = mouse_to_key()) {
                mouse.used = 1;
                key = word;
                return 0;
            }
        }
        int word = host::key_peek();
        if (word < 0) continue;
        host::key_take();
        if (is_break_word(word)) {
            if (!interactive_flag()) return 1;
            ask_interrupt_program();
            continue;
        }
        key = KeyEvent(word);
        return 0;
    }
}

uint16_t read_raw_key() {
    KeyEvent key = 0;
    read_key_or_mouse(key);
    return key;
}

int poll_break_key() {
    // Long work polls for every case: the keyboard is looked at about every 50 ms, which a
    // user cannot tell from at once; between looks the poll costs a clock read. The key
    // script has no time: headless, every poll looks.
    static int8_t headless = -1;  // a plain test for every poll, not a guarded local
    if (headless < 0) headless = host::screen_is_headless() ? 1 : 0;
    if (headless == 0) {
        // A data pass lets the next 63 cases go by without calling here at all, so that it
        // reads the clock every 64th case.
        case_gates().polls_to_skip = 63;
        static int64_t last_look = -1;
        const int64_t now = host::steady_milliseconds();
        if (last_look >= 0 && now - last_look < kBreakPollMilliseconds) return 0;
        last_look = now;
    }
    if (!is_break_word(host::key_peek())) return 0;
    auto& m = macro_state();
    host::key_take();
    warning_tone();
    int yes;
    if (m.playing) {
        yes = ask_interrupt_macro();
        if (yes) {
            stop_playback();
            m.status_window_shown = 0;
        }
    } else {
        // Question 5, answered from the keyboard so that the answer never goes into a
        // recording (the break key itself is not recorded either).
        char text[64];
        const char* question = question_text(Question::kBreak);
        int n = int(std::strlen(question));
        std::memcpy(text, question, size_t(n));
        std::memcpy(text + n, "? (Y/N)", 7);
        yes = ask_yes_no_line(n + 7, text, 0);
    }
    if (yes) {
        finish_progress_bar();
        interactive_flag() = 1;
    }
    return yes;
}

void stop_playback() {
    auto& m = macro_state();
    flush_input();
    m.playing = 0;
    m.scan_byte_next = 0;
    m.read_new_key = 1;
    close_unit(kMacroUnit);
}

}  // namespace modlib

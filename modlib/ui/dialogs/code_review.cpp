// The codes found in the data file: the pass that collects them, the window that shows
// them with their value labels, and the line that "*" writes from them.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "host/key_words.h"
#include "modlib/core/data/data_file.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/data/value_labels.h"
#include "modlib/core/session/colour_table.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/dialogs/code_window_parts.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/screen_numbers.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"

namespace modlib {
namespace {

constexpr int kWindowColumn = 62;
constexpr int kWindowWidth = 18;
constexpr int kLastRow = 25;
constexpr int kAllCodesRoom = 53;   // characters the codes may take, each with its blank
constexpr char kInterrupted[] = "data file processing interrupted ... ";
constexpr char kTooManyToFit[] = "Too many codes to fit in window; use \"-\" convention";
constexpr char kOutsideRange[] = " cases coded outside -99 to 999 are left out. ";

bool blank_label(const char* label) {
    for (int i = 0; i < 8; ++i)
        if (label[i] != ' ') return false;
    return true;
}

// A code as the line writes it: "~" for the minus sign.
int code_text(int code, char* out) {
    int n = 0;
    if (code < 0) out[n++] = '~';
    char digits[8];
    integer_text(std::abs(code), 6, digits);
    for (int i = 0; i < 6; ++i)
        if (digits[i] != ' ') out[n++] = digits[i];
    return n;
}

void sort_scanned(ScannedCodes& s) {
    for (bool exchanged = true; exchanged;) {
        exchanged = false;
        for (int k = 1; k < s.count; ++k) {
            if (s.codes[k] >= s.codes[k - 1]) continue;
            std::swap(s.codes[k], s.codes[k - 1]);
            char label[8];
            std::memcpy(label, s.labels[k], 8);
            std::memcpy(s.labels[k], s.labels[k - 1], 8);
            std::memcpy(s.labels[k - 1], label, 8);
            exchanged = true;
        }
    }
}

void draw_code_body(int top, int visible, const ScannedCodes& s, int first_shown) {
    modlib::set_colour_field();
    if (s.count == 0) {
        modlib::write_text_at(top + 1, 64, 4, "NONE");
        modlib::set_colour_normal();
        return;
    }
    for (int j = 0; j <= visible; ++j) {
        const int k = first_shown + j;  // 1-based, never below 1
        if (k < 1 || k > s.count) break;
        modlib::set_colour_field();
        show_integer(top + 1 + j, 64, s.codes[k - 1], 3);
        if (!blank_label(s.labels[k - 1])) {
            modlib::write_text_at(top + 1 + j, 67, 3, " - ");
            modlib::write_text_at(top + 1 + j, 70, 8, s.labels[k - 1]);
        } else {
            modlib::set_colour_normal();
            modlib::write_text_at(top + 1 + j, 67, 11, "           ");
        }
    }
    modlib::set_colour_normal();
}

}  // namespace

int scan_sample_codes(int row, int variable, ScannedCodes& s) {
    (void)row;
    static uint8_t case_buffer[kCaseBufferBytes];
    auto& b = modlib::session_block();
    s.stopped_at_limit = false;
    s.count = 0;
    s.outside_range = 0;
    const int16_t limit = std::clamp<int16_t>(s.limit, 0, kScanRoom);
    b.progress_rows_requested = 20;
    modlib::open_progress_bar_for_cases();
    int result = 0;
    for (int32_t c = 1; c <= b.case_count; ++c) {
        const modlib::CaseRead rc = modlib::read_case(c, case_buffer);
        if (rc == modlib::kCaseStop) {
            result = 1;
            break;
        }
        modlib::advance_progress_bar(c);
        if (rc == modlib::kCaseSkip) continue;
        uint8_t raw[8];
        modlib::get_case_value(raw, case_buffer + 8, variable);
        float value;
        if (modlib::file_layout().value_size == 8) {
            double d;
            std::memcpy(&d, raw, 8);
            value = float(d);
        } else {
            std::memcpy(&value, raw, 4);
        }
        // A missing value (any NaN) is no code; a number out of range is counted.
        if (!scanned_code_value(value)) {
            if (!std::isnan(value)) ++s.outside_range;
            continue;
        }
        const int16_t code = int16_t(std::trunc(value));
        bool known = false;
        for (int k = 0; k < s.count && !known; ++k) known = s.codes[k] == code;
        if (known) continue;
        if (s.count >= limit) break;
        if (s.count + 1 == limit) s.stopped_at_limit = true;
        s.codes[s.count] = code;
        std::memset(s.labels[s.count], ' ', 8);
        float as_real = code;
        modlib::lookup_value_label(as_real, s.labels[s.count], variable, 0);
        ++s.count;
        if (s.stopped_at_limit) {
            if (c < b.case_count) modlib::finish_progress_bar();
            break;
        }
    }
    if (modlib::progress_bar_open()) modlib::finish_progress_bar();
    modlib::rewind_data_file();
    b.progress_rows_requested = 0;
    return result;
}

void draw_code_window(int bottom, int top, const ScannedCodes& s, const char* name8,
                      int16_t& first_shown, int row) {
    const int height = std::max(bottom - top + 1, 3);
    const int visible = height - 3;
    const bool scrolls = s.count > visible + 1;
    modlib::set_colour_frame();
    modlib::draw_frame(top, kWindowColumn, kWindowWidth, height, 1);
    if (scrolls) {
        // The list's hints go: its frame drawn plain again.
        modlib::set_colour_frame();
        modlib::draw_frame(row - 1, 1, 60, 3, 2);
        modlib::set_colour_bar();
        modlib::write_text_at(row - 1, 1, 8, name8);
    }
    modlib::set_colour_bar();
    if (s.stopped_at_limit) {
        modlib::write_text_at(top, 63, 15, "First xxx codes");
        show_integer(top, 69, s.limit, 3);
    } else if (scrolls) {
        modlib::write_text_at(top, 63, 8, name8);
    }
    modlib::set_colour_normal();
    const int last_first = std::max(s.count - visible, 1);
    first_shown = int16_t(std::clamp<int>(first_shown, 1, last_first));
    draw_code_body(top, visible, s, first_shown);
    if (!scrolls) return;
    modlib::set_colour_bar();
    const char keys[11] = {' ', 0x18, 0x19, ' ', '<', 'e', 's', 'c', '>', ' ', 0};
    modlib::write_text_at(top + height - 1, 69, 10, keys);
    modlib::set_colour_normal();
    for (;;) {
        uint16_t key = 0;
        const int kind = modlib::read_key_code(key);
        if (kind == 2) break;
        if (kind != 1) continue;
        int next = first_shown;
        switch (key) {
        case host::kScanUp: next -= 1; break;
        case host::kScanDown: next += 1; break;
        case host::kScanPgUp: next -= visible; break;
        case host::kScanPgDn: next += visible; break;
        case host::kScanHome: next = 1; break;
        case host::kScanEnd: next = s.count - visible; break;
        default: continue;
        }
        first_shown = int16_t(std::clamp(next, 1, last_first));
        draw_code_body(top, visible, s, first_shown);
    }
    modlib::set_colour_frame();
    modlib::draw_frame(top, kWindowColumn, kWindowWidth, height, 1);
    modlib::set_colour_normal();
    draw_code_body(top, visible, s, first_shown);
}

namespace codes {
namespace {

// The variable's codes read once while the list is current: false when that failed.
bool scan_current(Window& w) {
    if (w.scanned_current) return true;
    const int variable = w.lists.variables[w.current];
    if (scan_sample_codes(w.row(), variable, w.scanned) != 0) {
        modlib::show_message_wait_key(int(sizeof kInterrupted) - 1, kInterrupted);
        w.lists.scan_ok = 0;
        return false;
    }
    sort_scanned(w.scanned);
    w.scanned_current = true;
    // The codes shown and written by "*" are not all the file holds: say how many cases lack.
    if (w.scanned.outside_range > 0) {
        const std::string text = " " + std::to_string(w.scanned.outside_range) + kOutsideRange;
        modlib::show_message_wait_key(int(text.size()), text.c_str());
    }
    return true;
}

void window_rows(int n, int r, int& top, int& bottom) {
    if (n >= 22) {
        top = 2;
        bottom = kLastRow;
        return;
    }
    top = std::max(r - (n / 2 + 2), 1);
    bottom = top + n + 1;
    if (bottom > kLastRow) {
        bottom = kLastRow;
        top = 24 - n;
    }
}

}  // namespace

bool review_codes(Window& w) {
    if (!scan_current(w)) return false;
    if (!w.codes_shown) {
        modlib::save_window(1, kWindowColumn, 1, kWindowWidth, kLastRow);
        w.codes_shown = true;
    }
    const int r = w.row();
    const uint8_t h = modlib::frame_style(2)[modlib::kFrameHorizontal];
    modlib::draw_horizontal_line_attr(h, h, h, r + 1, 2, 58,
                                      modlib::colour_attribute(modlib::kColourFrame));
    int top = 0, bottom = 0;
    window_rows(w.scanned.count, r, top, bottom);
    clear_code_rows(1, kLastRow);
    int16_t first = 1;
    draw_code_window(bottom, top, w.scanned, w.name(w.current), first, r);
    return true;
}

void write_all_codes(Window& w) {
    if (!scan_current(w)) return;
    SampleCodeLists& lists = w.lists;
    char* text = lists.texts[w.current];
    std::memset(text, ' ', kCodeTextLength);
    const ScannedCodes& s = w.scanned;
    int n = 0;
    bool fits = true;
    char piece[16];
    for (int k = 0; k < s.count && fits; ++k) {
        const int m = code_text(s.codes[k], piece);
        if (n + m + 1 > kAllCodesRoom) {
            fits = false;
            break;
        }
        std::memcpy(text + n, piece, size_t(m));
        n += m + 1;
    }
    if (!fits) {
        std::memset(text, ' ', kCodeTextLength);
        n = code_text(s.codes[0], text);
        text[n++] = '-';
        n += code_text(s.codes[s.count - 1], text + n);
        ++n;
        modlib::show_message_wait_key(int(sizeof kTooManyToFit) - 1, kTooManyToFit);
    }
    lists.end_positions[w.current] = int16_t(std::min(n + 1, kAllCodesRoom + 1));
    w.cursor = lists.end_positions[w.current];
    modlib::set_colour_field();
    modlib::write_text_at(w.row(), 3, kCodeTextLength, text);
    modlib::set_colour_normal();
}

}  // namespace codes
}  // namespace modlib

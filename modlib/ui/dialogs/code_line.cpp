// Reading one entry line of the sample codes window into its list of codes.
#include <cstdlib>

#include "modlib/core/session/session_block.h"
#include "modlib/ui/dialogs/code_window_parts.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/screen/text_screen.h"

namespace modlib::codes {

const char kMore[12] = "  MORE?    ";
const char kRangeBackwards[12] = "b<a IN: a-b";
const char kTooMany[12] = " TOO MANY  ";
const char kDuplicate[12] = "dupl. codes";
const char kTooLarge[12] = " TOO LARGE ";
const char kTooSmall[12] = " TOO SMALL ";
const char kCharacter[12] = " character ";
const char kDashAtStart[12] = " - after -d";
const char kDashAfterDash[12] = " - after - ";
const char kDashAtEnd[12] = " - at end  ";

namespace {

constexpr char kCountLabel[] = "No. of codes:    ";

bool digit(char c) { return c >= '0' && c <= '9'; }

bool listed(const int16_t* codes, int count, int code) {
    for (int i = 0; i < count; ++i)
        if (codes[i] == code) return true;
    return false;
}

LineReading fail(int position, const char* message) {
    LineReading r;
    r.outcome = LineReading::kError;
    r.position = position;
    r.message = message;
    return r;
}

// The range a+1 .. b appended to the list under a progress bar: nullptr, or the error.
const char* add_range(Window& w, int a, int b, int& count) {
    SampleCodeLists& lists = w.lists;
    const int l = w.current;
    auto& s = modlib::session_block();
    s.progress_rows_requested = int16_t(w.row() + 4);
    modlib::open_progress_bar(b - a);
    const char* error = nullptr;
    for (int code = a + 1; code <= b; ++code) {
        if (++count > lists.capacity[l]) {
            error = kTooMany;
            break;
        }
        if (listed(lists.codes[l], count - 1, code)) {
            error = kDuplicate;
            break;
        }
        lists.codes[l][count - 1] = int16_t(code);
        show_code_count(w, count);
        modlib::advance_progress_bar(code - a);
    }
    if (modlib::progress_bar_open()) modlib::finish_progress_bar();
    s.progress_rows_requested = 0;
    return error;
}

}  // namespace

LineReading read_code_line(Window& w) {
    SampleCodeLists& lists = w.lists;
    const int l = w.current;
    const char* text = lists.texts[l];
    const int end = lists.end_positions[l];
    const int capacity = lists.capacity[l];
    int count = 0;
    bool single_last = false, after_dash = false;
    int sign = 1, previous = 0;
    // The count stays 0 until the whole line has been read.
    lists.counts[l] = 0;
    int p = 1;
    while (p < end) {
        const char c = text[p - 1];
        if (c == ' ') {
            ++p;
            continue;
        }
        if (c == '-') {
            if (after_dash) return fail(p, kDashAfterDash);
            if (!single_last) return fail(p, kDashAtStart);
            after_dash = true;
            ++p;
            continue;
        }
        if (c == '*') {
            LineReading r;
            r.outcome = LineReading::kAllCodes;
            return r;
        }
        if (c == '~') {
            sign = -sign;
            ++p;
            continue;
        }
        if (!digit(c)) return fail(p, kCharacter);

        close_codes_shown(w);
        modlib::set_colour_normal();
        modlib::write_text_at(w.row(), 62, int(sizeof kCountLabel) - 1, kCountLabel);
        int value = 0;
        while (p < end && digit(text[p - 1])) {
            value = value * 10 + (text[p - 1] - '0');
            if (sign * value > lists.max_code) return fail(p, kTooLarge);
            // Codes name samples as 16-bit numbers of at most 32,000.
            if (sign * value < -kMaxSampleNumber) return fail(p, kTooSmall);
            ++p;
        }
        const int code = sign * value;
        if (after_dash) {
            if (code <= previous) return fail(p, kRangeBackwards);
            if (const char* error = add_range(w, previous, code, count)) return fail(p, error);
            after_dash = false;
            single_last = false;
        } else {
            ++count;
            if (listed(lists.codes[l], count - 1, code)) return fail(p, kDuplicate);
            lists.codes[l][count - 1] = int16_t(code);
            single_last = true;
        }
        show_code_count(w, count);
        if (count >= capacity) {
            for (int q = p; q < end; ++q)
                if (text[q - 1] != ' ') return fail(q, kTooMany);
            break;
        }
        previous = code;
        sign = 1;
    }
    // A range without its end reads nothing past the line: it is refused.
    if (after_dash) return fail(end, kDashAtEnd);
    lists.counts[l] = int16_t(count);
    return LineReading{};
}

}  // namespace modlib::codes

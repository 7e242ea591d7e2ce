// The variable list entry line and its parser.
#include "qua/hotelling/variable_list_entry.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "host/key_words.h"
#include "modlib/ui/dialogs/variable_review.h"
#include "modlib/ui/screen/entry_fields.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/screen_rows.h"
#include "modlib/ui/screen/text_screen.h"

namespace qua {
namespace {

// Lets the user type a list such as 5 7-9 2 on one edit line and turns it into variable numbers.
// enter_variable_list draws the box and loops over the edit field: Esc cancels, F10 opens the name
// review, Enter hands the line to parse_variable_list, and other exit keys resume the edit. The
// parser's code then decides between returning the list, replacing a star by a full range, and
// showing an error. The line is static, so its text is offered again at the next call.
constexpr int kFieldColumns = 76;
constexpr int kErrorColumn = 69;
constexpr int kListTop = 14;
constexpr int kListHeight = 5;
constexpr char kBoxTitle[] = " VAR. LIST: ";
constexpr char kBrowseHint[] = " F10 - var.names";
constexpr char kExample[] = "Enter variable list (eg: 5 7-9 2 <cr>)";

// The line and its end, kept from call to call.
struct ListLine {
    // One cell more than the line, for the field marker set before each edit.
    char text[kListLineChars + 1];
    // The 1-based column just behind the text: 1 is an empty line, and end - 1 is the length given
    // to the parser.
    int16_t end = 1;
    ListLine() { std::memset(text, ' ', sizeof text); }
};

ListLine& list_line() {
    static ListLine l;
    return l;
}

void bar_text(int row, int column, const char* text) {
    modlib::set_colour_bar();
    modlib::write_text_at(row, column, int(std::strlen(text)), text);
    modlib::set_colour_normal();
}

void draw_entry(const char* names, int r, int variables) {
    // Clears three rows on each side of r, so r needs that much room on the screen.
    for (int row = r - 3; row <= r + 3; ++row) modlib::clear_cells(row, 1, 80);
    modlib::review_variable_list(kListTop, kListHeight, names, int16_t(variables), 1);
    modlib::set_colour_frame();
    modlib::draw_frame(r - 1, 1, 80, 4, 2);
    modlib::set_colour_normal();
    bar_text(r - 1, 2, kBoxTitle);
    modlib::write_text_at(r - 2, 1, int(sizeof kExample - 1), kExample);
    bar_text(r + 3, 4, kBrowseHint);
}

}  // namespace

const char* list_error_text(int error) {
    // "b≤a IN: a-b", the sign in the screen's code page.
    static constexpr char kRange[] = {'b', '\xF3', 'a', ' ', 'I', 'N', ':', ' ', 'a', '-', 'b', '\0'};
    // Indexed by error code less 1, so the order must follow the numbering of the error codes.
    static const char* const kTexts[7] = {" UNEXP. \"-\"", " UNEXP. \"-\"", " CHARACTER ",
                                          " TOO LARGE ", " TOO SMALL ", " TOO MANY  ", kRange};
    return error >= 1 && error <= 7 ? kTexts[error - 1] : "";
}

int parse_variable_list(const char* line, int length, int max_count, int variables,
                        int16_t* list, int16_t& count, int& position) {
    count = 0;
    int number = 0, previous = 0;
    // dash means a range is waiting for its upper end. range_closed means a dash would have no
    // number to start from, as at the beginning of the line or right after a finished range.
    bool in_number = false, dash = false, range_closed = true;
    auto fail = [&](int error, int at) {
        position = at;
        return error;
    };
    // The end of the line counts as a blank.
    for (int at = 1; at <= length + 1; ++at) {
        const char c = at <= length ? line[at - 1] : ' ';
        if (c >= '0' && c <= '9') {
            if (count >= max_count) return fail(kTooManyNumbers, at);
            // A digit behind a leading zero is refused at once, so 05 fails at the 5; a lone 0
            // fails when the number ends.
            if (in_number && number == 0) return fail(kNumberTooSmall, at);
            number = number * 10 + (c - '0');
            in_number = true;
            // Tested after each digit, so a long run of digits stops at the first excess: with 20
            // variables, 25 is refused at the 5.
            if (number > variables) return fail(kNumberTooLarge, at);
            continue;
        }
        if (in_number) {
            if (number == 0) return fail(kNumberTooSmall, at - 1);
            if (!dash) {
                list[count++] = int16_t(number);
                range_closed = false;
            } else {
                // The lower end is already in the list, so only the numbers after it are added: in
                // 7-9 the dash ends and stores 7, then 8 and 9 follow. Both 7-7 and 9-7 are
                // refused.
                if (number <= previous) return fail(kRangeNotRising, at - 1);
                for (int v = previous + 1; v <= number; ++v) {
                    if (count >= max_count) return fail(kTooManyNumbers, at - 1);
                    list[count++] = int16_t(v);
                }
                dash = false;
                // The end of a range cannot begin another one: with room left in the list, 2-4-6
                // is refused at its second dash.
                range_closed = true;
            }
            previous = number;
            number = 0;
            in_number = false;
        }
        // Blanks leave dash and range_closed alone, so 5 - 7 reads like 5-7. They also pass before
        // the count test, which lets a full list be followed by blanks but by no other character.
        if (c == ' ' || c == '\0') continue;
        if (count >= max_count) return fail(kTooManyNumbers, at);
        // Numbers found before the star stay in list and count; the caller puts a new text in the
        // line and parses again from the start.
        if (c == '*') return kListStar;
        if (c == '-') {
            if (dash) return fail(kDashAfterDash, at);
            if (range_closed) return fail(kDashMisplaced, at);
            dash = true;
            continue;
        }
        return fail(kBadCharacter, at);
    }
    if (dash) return fail(kDashMisplaced, length);
    position = length + 1;
    // An empty line ends here as well, with count 0.
    return kListOk;
}

int enter_variable_list(const char* names, int r, int16_t* list, int16_t& count, int max_count,
                        int variables) {
    ListLine& l = list_line();
    count = 0;
    draw_entry(names, r, variables);
    modlib::show_edit_keys_hint(r - 1, 40);
    int16_t cursor = 1;
    // The list as it stands is offered for replacing once; after a refusal or the review
    // the edit goes on where it was.
    bool entering = true;
    for (;;) {
        int first_key = entering ? -1 : 0, exit_key = 0;
        entering = false;
        l.text[kListLineChars] = modlib::kFieldMarker;
        modlib::edit_text_field(first_key, exit_key, r, 3, l.text, kListLineChars + 1,
                                kFieldColumns, cursor, l.end);
        modlib::clear_cells(r + 3, kErrorColumn, 11);
        if (exit_key == 27) {
            count = 0;
            return 1;
        }
        // Function keys arrive as 256 times their scan code, plain keys as their character code.
        if (exit_key == 256 * host::kScanF10) {
            modlib::clear_cells(r + 3, 4, int(sizeof kBrowseHint - 1));
            modlib::review_variable_list(kListTop, kListHeight, names, int16_t(variables), 0);
            // The box is drawn afresh after the review; the typed text and the cursor are kept, so
            // the edit resumes in place.
            draw_entry(names, r, variables);
            modlib::show_edit_keys_hint(r - 1, 40);
            continue;
        }
        if (exit_key != 13) continue;
        int at = 1;
        const int rc = parse_variable_list(l.text, l.end - 1, max_count, variables, list, count, at);
        if (rc == kListOk) return 0;
        if (rc == kListStar) {
            std::memset(l.text, ' ', kListLineChars);
            // The range is only put on the line; it is parsed when the user presses Enter again.
            // For max_count 12 the text is 1-12, n is 4 and end becomes 5.
            const int n = std::snprintf(l.text, kListLineChars, "1-%d", max_count);
            // Overwrites the ending zero from snprintf, so that only blanks follow the text in the
            // field.
            l.text[n] = ' ';
            l.end = int16_t(n + 1);
            cursor = 1;
            modlib::redraw_text_field(l.text, kListLineChars + 1, kFieldColumns, 1,
                                      kListLineChars, r, 3);
            continue;
        }
        // The parser may have stored numbers before it met the error; the refused line must not
        // leave them counted.
        count = 0;
        cursor = int16_t(std::max(at - 1, 1));
        modlib::beep_times(1);
        bar_text(r + 3, kErrorColumn, list_error_text(rc));
    }
}

}  // namespace qua

// The two-list dialog and its list language.
#include "modlib/ui/dialogs/variable_lists.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "host/key_words.h"
#include "modlib/ui/dialogs/variable_review.h"
#include "modlib/core/session/colour_table.h"
#include "modlib/ui/screen/entry_fields.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/key_reader.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/text_screen.h"

namespace modlib {

const char kListNotValid[31] = " This is not a valid variable ";
const char kListSelectedTwice[31] = "   Variable selected twice    ";
const char kListDuplicate1[31] = " Duplicate variables in list 1";
const char kListDuplicate2[31] = " Duplicate variables in list 2";
const char kListZero[31] = "  0 is not a valid variable   ";
const char kListDash[31] = " Dash (-) not allowed here    ";
const char kListOnlyNumbers[31] = "  Only numbers are allowed    ";
const char kListInvalid[31] = " Invalid specification of list";
const char kListTooMany[31] = "      Too many variables      ";

namespace {

constexpr int kFieldWidth = 76;
constexpr int kF10 = 256 * host::kScanF10;

struct ListText {
    char text[kMaxListField + 1];
    int16_t cursor = 1;
    int16_t end = 1;
};

ListText g_lists[2];
bool g_lists_ready = false;

void ready_lists() {
    if (g_lists_ready) return;
    for (auto& l : g_lists) {
        std::memset(l.text, ' ', sizeof l.text);
        l.cursor = 1;
        l.end = 1;
    }
    g_lists_ready = true;
}

bool in_list(int16_t x, const int16_t* list, int16_t count) {
    for (int i = 0; i < count; ++i)
        if (list[i] == x) return true;
    return false;
}

void set_message(char* message, const char* text) { std::memcpy(message, text, kListMessageLength); }

}  // namespace

void check_list_entry(int16_t number, const int16_t* candidates, int16_t candidate_count,
                      const int16_t* list1, const int16_t* list2, int16_t count1,
                      int16_t count2, uint8_t& accepted, char* message, int16_t current_list) {
    accepted = 0;
    bool candidate = false;
    for (int i = 0; i < candidate_count && !candidate; ++i)
        candidate = std::abs(int(candidates[i])) == number;
    const int16_t* own = current_list == 2 ? list2 : list1;
    const int16_t* other = current_list == 2 ? list1 : list2;
    int16_t own_count = current_list == 2 ? count2 : count1;
    int16_t other_count = current_list == 2 ? count1 : count2;
    if (!candidate) set_message(message, kListNotValid);
    else if (in_list(number, own, own_count)) set_message(message, kListSelectedTwice);
    else if (in_list(number, other, other_count))
        set_message(message, current_list == 2 ? kListDuplicate2 : kListDuplicate1);
    else accepted = 1;
}

void arrow_key_exit(int& exit_key) {
    int16_t last = session_key_word();
    if (exit_key == 13 && (last == host::kScanUp || last == host::kScanDown)) exit_key = 256 * last;
}

ListReading read_variable_list(char* text, int text_length, int16_t& end_position,
                               const int16_t* candidates, int16_t candidate_count,
                               int16_t current_list, int16_t maximum, int16_t* list,
                               int16_t& count, const int16_t* other, int16_t other_count) {
    ListReading r;
    count = 0;
    const int end = std::min(int(end_position), text_length);
    const char* dup = current_list == 2 ? kListDuplicate2 : kListDuplicate1;
    const int16_t* l1 = current_list == 2 ? other : list;
    const int16_t* l2 = current_list == 2 ? list : other;

    auto fail = [&](int position, const char* message) {
        r.outcome = 1;
        r.position = position;
        set_message(r.message, message);
        return r;
    };
    auto check = [&](int16_t x, char* message) {
        uint8_t accepted = 0;
        int16_t c1 = current_list == 2 ? other_count : count;
        int16_t c2 = current_list == 2 ? count : other_count;
        check_list_entry(x, candidates, candidate_count, l1, l2, c1, c2, accepted, message,
                         current_list);
        return accepted != 0;
    };
    // After an entry filled the list, the rest of the text must be blank.
    auto rest_blank = [&](int from) {
        for (int p = from; p < end; ++p)
            if (text[p - 1] != ' ') return p;
        return 0;
    };

    long number = 0;
    bool digits = false;
    bool range_open = false;
    int16_t previous = 0;
    // Takes the number that ends at `position`; 0 or the position of an error.
    auto take_number = [&](int position) -> bool {
        char message[31] = {};
        int16_t x = int16_t(number);
        digits = false;
        number = 0;
        if (range_open) {
            range_open = false;
            if (x <= previous) {
                fail(position, kListInvalid);
                return false;
            }
            for (int k = previous + 1; k <= x; ++k) {
                if (check(int16_t(k), message)) {
                    if (count >= maximum) {
                        fail(position, kListTooMany);
                        return false;
                    }
                    list[count++] = int16_t(k);
                } else if (k == x) {
                    fail(position, message);
                    return false;
                } else if (std::memcmp(message, dup, kListMessageLength) == 0) {
                    r.duplicate_warning = true;
                }
            }
        } else {
            if (!check(x, message)) {
                fail(position, message);
                return false;
            }
            if (count >= maximum) {
                fail(position, kListTooMany);
                return false;
            }
            list[count++] = x;
        }
        previous = x;
        if (count >= maximum) {
            if (int p = rest_blank(position)) {
                fail(p, kListTooMany);
                return false;
            }
        }
        return true;
    };

    for (int p = 1; p < end; ++p) {
        char c = text[p - 1];
        if (c == '*') {
            char all[32];
            int16_t first = candidate_count > 0 ? int16_t(std::abs(int(candidates[0]))) : 0;
            int n = std::snprintf(all, sizeof all, "%d-%d", first, candidate_count);
            n = std::min(n, text_length - 1);
            std::memset(text, ' ', size_t(text_length - 1));
            std::memcpy(text, all, size_t(n));
            end_position = int16_t(n + 1);
            r.outcome = 2;
            r.position = n + 1;
            count = 0;
            return r;
        }
        if (c >= '0' && c <= '9') {
            number = number * 10 + (c - '0');
            digits = true;
            if (number == 0) return fail(p, kListZero);
            if (number > 32767) return fail(p, kListNotValid);
            continue;
        }
        if (c == ' ') {
            if (digits && !take_number(p)) return r;
            continue;
        }
        if (c == '-') {
            if (digits && !take_number(p)) return r;
            if (range_open || previous == 0) return fail(p, kListDash);
            range_open = true;
            continue;
        }
        return fail(p, kListOnlyNumbers);
    }
    if (digits && !take_number(end)) return r;
    if (range_open) return fail(end, kListInvalid);
    r.position = end;
    return r;
}

char* variable_list_text(int list) {
    ready_lists();
    return g_lists[list == 2 ? 1 : 0].text;
}

void reset_variable_list_texts() {
    g_lists_ready = false;
    ready_lists();
}

namespace {

// The layout of one call, as the drawing routines take it.
struct Dialog {
    int row[2];
    int length[2];
    const char* title[2];
    int title_length[2];
    int16_t maximum[2];
};

int frame_row(const Dialog& d, int i) { return d.row[i] - 1; }

void draw_field_frame(const Dialog& d, int i) {
    set_colour_frame();
    if (i == 1 && d.length[1] > kFieldWidth) draw_frame(frame_row(d, 1), 1, 80, 4, 2);
    else draw_frame(frame_row(d, i), 1, d.length[i] + 4, 3, 2);
    set_colour_bar();
    write_text_at(frame_row(d, i), 1, d.title_length[i], d.title[i]);
    set_colour_normal();
}

void draw_field_text(const Dialog& d, int i) {
    ListText& l = g_lists[i];
    redraw_text_field(l.text, d.length[i], kFieldWidth, 1, d.length[i] - 1, d.row[i], 3);
}

void draw_fields(const Dialog& d, int editing) {
    for (int i = 0; i < 2; ++i) {
        draw_field_frame(d, i);
        draw_field_text(d, i);
    }
    // The legend of the list being edited; the arrow is the key to the other list.
    set_colour_bar();
    char window[9] = " -window";
    window[0] = editing == 0 ? char(0x19) : char(0x18);
    write_text_at(frame_row(d, editing), 30, 8, window);
    show_edit_keys_hint(frame_row(d, editing), 41);
    set_colour_normal();
    static const char kFirst[34] = "Enter vars. in first list; max=  ";
    static const char kSecond[33] = "Enter vars. in second list; max=";
    clear_rows(23, 1);
    set_colour_bar();
    if (editing == 0) write_text_at(23, 1, 33, kFirst);
    else write_text_at(23, 1, 32, kSecond);
    char max_text[16];
    std::snprintf(max_text, sizeof max_text, "%3d", int(d.maximum[editing]));
    write_text_at(23, 36, 3, max_text);
    set_colour_normal();
}

void show_list_error(const ListReading& r) {
    beep_times(1);
    clear_rows(25, 1);
    set_colour_highlight_reverse();
    write_text_at(24, 1, kListMessageLength, r.message);
    set_colour_normal();
}

}  // namespace

namespace {

Dialog layout_of(const TwoListDialog& t) {
    Dialog d{};
    for (int i = 0; i < 2; ++i) {
        const VariableListField& f = t.lists[i];
        d.row[i] = f.row;
        d.length[i] = std::clamp(int(f.length), 2, kMaxListField);
        d.title[i] = f.title;
        d.title_length[i] = f.title_length;
        d.maximum[i] = f.maximum;
    }
    return d;
}

// The candidates' numbers in order, each name moved with its number ("Please wait" meanwhile).
std::vector<int16_t> sort_candidates(TwoListDialog& t) {
    clear_screen_and_windows();
    set_colour_frame();
    draw_frame(11, 35, 13, 3, 1);
    set_colour_normal();
    write_text_at(12, 36, 11, "Please wait");
    const int m = std::max(int(t.candidate_count), 0);
    std::vector<int16_t> work(static_cast<size_t>(m), 0);
    for (int i = 0; i < m; ++i) work[size_t(i)] = int16_t(std::abs(int(t.candidates[i])));
    for (bool exchanged = true; exchanged;) {
        exchanged = false;
        for (int i = 0; i + 1 < m; ++i) {
            if (work[size_t(i)] <= work[size_t(i + 1)]) continue;
            std::swap(work[size_t(i)], work[size_t(i + 1)]);
            if (t.names && i + 1 < t.name_count) {
                char n[8];
                std::memcpy(n, t.names + 8 * i, 8);
                std::memcpy(t.names + 8 * i, t.names + 8 * (i + 1), 8);
                std::memcpy(t.names + 8 * (i + 1), n, 8);
            }
            exchanged = true;
        }
    }
    clear_screen_and_windows();
    return work;
}

// The overview of the variables above the fields.
void show_overview(const TwoListDialog& t) {
    review_variable_list(1, int16_t(t.lists[0].row - 2), t.names, t.name_count, 1);
    set_colour_bar();
    write_text_at(1, 2, 22, " F10-Review Variables ");
    set_colour_normal();
}

// The kept texts within this call's field lengths, each with its end marker.
void fit_list_texts(const Dialog& d) {
    for (int i = 0; i < 2; ++i) {
        ListText& l = g_lists[i];
        l.cursor = int16_t(std::clamp(int(l.cursor), 1, d.length[i]));
        l.end = int16_t(std::clamp(int(l.end), 1, d.length[i]));
        for (int p = d.length[i] + 1; p <= kMaxListField; ++p) l.text[p - 1] = ' ';
    }
    for (int p = 0; p < std::min(kFieldWidth, kMaxListField); ++p)
        if (g_lists[0].text[p] == kFieldMarker) g_lists[0].text[p] = ' ';
    for (int i = 0; i < 2; ++i) g_lists[i].text[d.length[i] - 1] = kFieldMarker;
}

// F10: the whole review, then the dialog drawn again with each list's count on its frame.
void review_all_variables(const TwoListDialog& t, const Dialog& d, int editing) {
    set_colour_frame();
    draw_horizontal_line(0xC4, 0xC4, 0xC4, 1, 1, 80);
    for (int i = 0; i < 2; ++i) {
        draw_field_frame(d, i);
        char n[16];
        std::snprintf(n, sizeof n, "%3d", int(t.lists[i].count));
        set_colour_bar();
        write_text_at(frame_row(d, i), 1 + d.title_length[i], 3, n);
        set_colour_normal();
    }
    review_variable_list(1, 15, t.names, t.name_count, 0);
    show_overview(t);
    draw_fields(d, editing);
}

// The shown warning that list `editing` held the same variable twice.
void warn_duplicates(int editing) {
    char warning[62] = " WARNING: Duplicate variables in variable list 1 are ignored ";
    *std::strchr(warning, '1') = char('1' + editing);
    beep_times(1);
    set_colour_highlight_reverse();
    write_text_at(24, 1, 61, warning);
    set_colour_normal();
    wait_key_at_prompt(25, 1, 1);
    clear_rows(24, 2);
}

// What reading a list gave the dialog.
enum class ListTaken { kAgain, kTaken };

// Reads the text of list `editing` into its entries; kAgain when it must be edited again
// (an error, or a "*" that was written out).
ListTaken take_list(TwoListDialog& t, const Dialog& d, const std::vector<int16_t>& work,
                    int editing) {
    ListText& l = g_lists[editing];
    VariableListField& f = t.lists[editing];
    const VariableListField& other = t.lists[1 - editing];
    set_colour_bar();
    write_text_at(25, 1, 39, "Checking variable list; please wait ...");
    set_colour_normal();
    int16_t count = 0;
    ListReading r = read_variable_list(l.text, d.length[editing], l.end, work.data(),
                                       int16_t(work.size()), int16_t(editing + 1),
                                       d.maximum[editing], f.list, count, other.list,
                                       other.count);
    if (r.outcome == 2) {
        clear_rows(25, 1);
        l.cursor = l.end;
        draw_field_text(d, editing);
        return ListTaken::kAgain;
    }
    if (r.outcome == 1) {
        f.count = 0;
        l.cursor = int16_t(std::clamp(r.position, 1, int(l.end)));
        show_list_error(r);
        return ListTaken::kAgain;
    }
    f.count = count;
    clear_rows(25, 1);
    clear_rows(24, 1);
    if (r.duplicate_warning && count > 0) warn_duplicates(editing);
    return ListTaken::kTaken;
}

}  // namespace

int select_two_variable_lists(TwoListDialog& t) {
    ready_lists();
    t.lists[0].count = 0;
    t.lists[1].count = 0;
    const Dialog d = layout_of(t);
    const std::vector<int16_t> work = sort_candidates(t);
    show_overview(t);
    fit_list_texts(d);

    int editing = 0;
    draw_fields(d, editing);
    // A list the cursor comes to offers its text for replacing; after a refused list or the
    // review the same list goes on as it was.
    int last_editing = -1;
    for (;;) {
        ListText& l = g_lists[editing];
        int first_key = editing != last_editing ? -1 : 0;
        last_editing = editing;
        int exit_key = 0;
        edit_text_field(first_key, exit_key, d.row[editing], 3, l.text, d.length[editing],
                        kFieldWidth, l.cursor, l.end);
        arrow_key_exit(exit_key);
        if (exit_key == 27) {
            t.lists[0].count = 0;
            t.lists[1].count = 0;
            return 1;
        }
        if (exit_key == kF10) {
            review_all_variables(t, d, editing);
            continue;
        }
        const bool up_down = exit_key == 256 * host::kScanUp || exit_key == 256 * host::kScanDown;
        if (exit_key != 13 && !up_down) continue;
        if (take_list(t, d, work, editing) == ListTaken::kAgain) continue;
        // Enter on list 2 ends the dialog once list 1 has an entry, or list 2 one where list
        // 1 is optional (the quality module wants an entry in both); every other way moves
        // to the other list.
        const bool list1_empty = g_lists[0].end < 2 || t.lists[0].count == 0;
        const bool list2_taken = g_lists[1].end >= 2 && t.lists[1].count > 0;
        bool done = editing == 1 && !up_down && (!list1_empty || (t.first_list_optional && list2_taken));
        if (variable_list_variant().both_lists_required)
            done = done && l.end >= 2 && t.lists[1].count > 0;
        if (done) return 0;
        editing = 1 - editing;
        draw_fields(d, editing);
    }
}

}  // namespace modlib

// The two typed variable lists of the design families: the list language (numbers, ranges
// a-b, "*" for all), the test of one entry against the candidates and the other list, and
// the dialog with the variable overview above the two fields.
#pragma once

#include <cstdint>

namespace modlib {

constexpr int kListMessageLength = 30;
constexpr int kMaxListField = 152;

// The messages of the list reader (30 characters each).
extern const char kListNotValid[31];
extern const char kListSelectedTwice[31];
extern const char kListDuplicate1[31];
extern const char kListDuplicate2[31];
extern const char kListZero[31];
extern const char kListDash[31];
extern const char kListOnlyNumbers[31];
extern const char kListInvalid[31];
extern const char kListTooMany[31];

// x against the candidates (absolute values) and the lists so far: accepted 1, or 0 with the
// 30-character refusal in `message`. `current_list` is 1 or 2.
void check_list_entry(int16_t number, const int16_t* candidates, int16_t candidate_count,
                      const int16_t* list1, const int16_t* list2, int16_t count1,
                      int16_t count2, uint8_t& accepted, char* message, int16_t current_list);

// Enter after an Up or Down that ended the field becomes 256 times that scan code.
void arrow_key_exit(int& exit_key);

// What reading one list's text gave.
struct ListReading {
    int outcome = 0;        // 0 read, 1 an error, 2 the text was replaced by "*"
    int position = 1;       // where reading stopped (1-based)
    char message[31] = {};  // the error's 30 characters
    bool duplicate_warning = false;
};

// Reads positions 1 to end_position - 1 of the text into list `current_list` (1 or 2): its
// entries go to `list` (count in `count`, at most `maximum`), the other list's are `other`.
// A "*" rewrites the text (capacity `text_length`) as first candidate "-" candidate count.
ListReading read_variable_list(char* text, int text_length, int16_t& end_position,
                               const int16_t* candidates, int16_t candidate_count,
                               int16_t current_list, int16_t maximum, int16_t* list,
                               int16_t& count, const int16_t* other, int16_t other_count);

// One of the dialog's two lists: its field's row and length (2 to 152 characters), its title,
// the most entries it takes, and the entries the dialog leaves in it.
struct VariableListField {
    int16_t row = 0;
    int16_t length = 0;
    const char* title = "";
    int16_t title_length = 0;
    int16_t maximum = 0;
    int16_t* list = nullptr;  // out: the variable numbers
    int16_t count = 0;        // out
};

// The dialog's candidates (names 8 characters each, in the order of their numbers) and its
// two lists.
struct TwoListDialog {
    char* names = nullptr;
    int16_t name_count = 0;
    int16_t* candidates = nullptr;
    int16_t candidate_count = 0;
    VariableListField lists[2];
    // List 1 may stay empty when list 2 holds an entry: the two-level analysis of a design
    // given by hand names its response and no factor variables.
    bool first_list_optional = false;
};

// The dialog: 0 the lists were accepted, 1 Esc (both counts 0). The candidate table is
// sorted by number in place (names with their numbers). The two texts, cursors and ends
// are kept from one call to the next.
int select_two_variable_lists(TwoListDialog& dialog);

// The texts kept between calls, for tests and a module's reset: list 1 or 2.
char* variable_list_text(int list);
void reset_variable_list_texts();

}  // namespace modlib

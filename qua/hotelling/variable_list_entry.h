// The variable list typed as a line of text ("5 7-9 2", "*" for all), with the data file's
// variables listed above the entry box and F10 to browse them; the line typed last is
// offered again.
#pragma once

#include <cstdint>

namespace qua {

constexpr int kListLineChars = 152;  // two rows of 76

// Parser errors, the index of their texts.
enum ListError : int {
    kListOk = 0,
    kDashAfterDash = 1,
    kDashMisplaced = 2,
    kBadCharacter = 3,
    kNumberTooLarge = 4,
    kNumberTooSmall = 5,
    kTooManyNumbers = 6,
    kRangeNotRising = 7,
    kListStar = -1,  // "*": the line becomes 1-max for the user to confirm
};

// The 11-character text of an error (1 to 7).
const char* list_error_text(int error);

// Parses the first `length` characters of the line into at most max_count variable numbers
// of a file of `variables` variables. kListOk with the list, kListStar, or an error with the
// 1-based position of the character that caused it.
int parse_variable_list(const char* line, int length, int max_count, int variables,
                        int16_t* list, int16_t& count, int& position);

// The entry at row r (box from r - 1 to r + 2, hint row r + 3). 0 with the list (possibly
// empty), 1 on Esc (count 0).
int enter_variable_list(const char* names, int r, int16_t* list, int16_t& count, int max_count,
                        int variables);

}  // namespace qua

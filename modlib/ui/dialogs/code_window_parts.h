// The parts of the sample codes window shared by its files: the state of one call and the
// routines of each concern (drawing the lists, reading a line, the review of scanned codes).
#pragma once

#include <cstdint>

#include "modlib/ui/dialogs/sample_codes.h"

namespace modlib::codes {

// What one call of the window keeps.
struct Window {
    SampleCodeLists& lists;
    ScannedCodes& scanned;
    int current = 0;            // the list being edited (0-based)
    bool scanned_current = false;  // the current list's variable was read since it became current
    bool codes_shown = false;   // the window of scanned codes is on the screen
    int16_t cursor = 1;
    int row() const { return lists.rows[current]; }
    const char* name(int l) const;
};

// The entry messages (11 characters).
extern const char kMore[12];
extern const char kRangeBackwards[12];
extern const char kTooMany[12];
extern const char kDuplicate[12];
extern const char kTooLarge[12];
extern const char kTooSmall[12];
extern const char kCharacter[12];
extern const char kDashAtStart[12];
extern const char kDashAfterDash[12];
extern const char kDashAtEnd[12];

// code_window.cpp
void draw_list(const Window& w, int l);
void draw_list_hints(const Window& w);
// The window of scanned codes taken off the screen (the screen under it given back).
void close_codes_shown(Window& w);
// The count at the right end of the current list's row.
void show_code_count(const Window& w, int count);

// code_line.cpp: reading the current list's text.
struct LineReading {
    enum Outcome { kRead, kError, kAllCodes } outcome = kRead;
    int position = 1;             // where an error was found
    const char* message = nullptr;
};
LineReading read_code_line(Window& w);

// code_review.cpp: F1 and "*". Both read the variable's codes first when the list was not
// read yet: false when that failed (the notice shown, scan_ok cleared).
bool review_codes(Window& w);
void write_all_codes(Window& w);

}  // namespace modlib::codes

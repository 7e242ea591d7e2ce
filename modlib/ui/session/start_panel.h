// The start panel of every analysis: the function-key strip under the module's menu with
// which the user chooses the data file (F1), the case weight (F2), the output device (F4)
// and the case selection (F8), and the lines that show what is chosen.
#pragma once

#include <cstdint>

#include "modlib/core/data/data_file_format.h"

namespace modlib {

// The caller's buffers for the blocks of the data file that the panel opens (unit 3).
struct DataFileWork {
    SizesRecord sizes{};
    char header[kHeaderTextLength]{};
    char names[kMaxVariables][kVariableNameLength]{};
    int16_t formats[kMaxVariables]{};
    uint8_t missing[kMaxVariables * 8]{};
    int16_t blocks = 0;
    BlockTable table{};
    int name_position = 0;
};

// Bits of the flags byte: which of F1, F2 and F8 the caller offers (F4 always works).
constexpr uint8_t kPanelOffersDataFile = 0x01;
constexpr uint8_t kPanelOffersWeight = 0x02;
constexpr uint8_t kPanelOffersSelection = 0x80;
constexpr uint8_t kPanelOffersAll = 0x83;

// Runs the strip at `panel_row` (its first key row). With `immediate_key` the key in
// session_key_word() is acted on (as an extended key when `extended`) and the panel leaves
// after one round; 0 and no key only draws the panel. `caller_menu_row` 1 lets Up leave as
// PgUp does. Result 1 when the data file changed (closed, or a new one opened), else 0; the
// key that ended the panel is start_panel_end_key().
int run_start_panel(int panel_row, uint8_t immediate_key, uint8_t extended, int caller_menu_row,
                    uint8_t flags, uint8_t& save_selection_request, uint8_t& selection_changed,
                    DataFileWork& work);

// Puts the strip's bar on "F1 - data file:" without acting on it: PgDn from the module's
// menu enters the strip there (an F1 key would close the open data file).
void put_start_panel_bar_on_data_file();

// After a click that pointed at an item (kScanPointedItem) which the module's menu did not
// take: when the item is one of the strip's, the strip's bar goes there and the result is
// true; the module then enters the strip without a key, as after PgDn. In the strip, a
// click on an item outside it ends the strip with that key (kScanPointedItem in the high
// byte of start_panel_end_key()) for the module's menu.
bool point_start_panel_bar(int panel_row, uint8_t flags);

// Opens the session's named data file on unit 3 into the buffers, as F1 does: the review of
// the data specifications on, the session's counts and header set, the weight kept when its
// variable is in the file. 0 opened, 1 refused (after the notice).
int open_session_data_file(DataFileWork& work);

// The key that ended the last run of the panel: character in the low byte, scan code in the
// high byte (PgUp after a data file was opened).
uint16_t start_panel_end_key();

// " PgUp; F9-help/options; <esc>  " at the row from column 50 in the bar colour; with the
// flag clear "Up" reads "Dn".
void show_panel_hint(int row, int flag);


// The 2-character tag after the case counts: "/N" single precision, "/E" double precision.
void show_case_count_tag(int value_size);

// The option-10 bit that lets the options screen review the data file's names.
void enable_data_specs_review();
void disable_data_specs_review();

}  // namespace modlib

// The module's session record: what "conf_qrx" carries from one module to the next, and
// what lives only while the module runs (the open data file's counts, the module's titles).
// Beside it, the records that the start and the end fill (SessionRecords). The colours are
// the screen layer's ColourTable; the printer words live in the output layer's OutputDevice;
// the playback and recording state with its file name is the key reader's macro_state().
#pragma once

#include <cstddef>
#include <cstdint>

#include "modlib/core/session/colour_table.h"

namespace modlib {

// Output device words.
constexpr int16_t kOutputOff = 1;
constexpr int16_t kOutputDisk = 2;
constexpr int16_t kOutputPrinter = 3;

// Report styles.
constexpr int16_t kStyleBrief = 1;
constexpr int16_t kStyleShort = 2;
constexpr int16_t kStyleMedium = 3;
constexpr int16_t kStyleLong = 4;

// Bits of the date and time flags.
constexpr int16_t kDateFlagNoDate = 0x01;      // page headers leave the date out
constexpr int16_t kDateFlagNoTime = 0x02;      // page headers leave the time out
constexpr int16_t kDateFlagCentreJob = 0x04;   // the job header is centred on the line

constexpr int kJobHeaderLength = 79;
constexpr int kDataHeaderLength = 80;
constexpr int kTitleLength = 50;

// An in-memory record (no file holds it byte for byte), laid out in natural alignment so
// that the other layers can bind its words by reference.
struct SessionBlock {
    // Carried in "conf_qrx".
    char job_header[kJobHeaderLength + 1];  // 79 used, blank-padded
    char data_file_name[41];      // 40 used, blank-padded
    char second_file_name[41];    // the selection-condition file, 40 used
    // The option words. In memory the report style stands three words after the output
    // device (session_option_word); "conf_qrx" has its own order (line 5).
    int16_t work_file_setting;    // 1 data file's directory, 2 work directory, 3 current
    int16_t output_device;        // kOutputOff, kOutputDisk, kOutputPrinter
    int16_t data_file_status;     // 1 none, 2 named and of the expected type, 3 to check
    int16_t second_file_status;   // 2 or 3
    int16_t report_style;         // kStyleBrief .. kStyleLong
    int16_t weight_variable;      // above 0: weighting on with this variable
    int16_t playback_break_test;
    int16_t command_file_flags;   // bit 0 command-file run, bit 1 error marked
    int16_t date_time_flags;      // kDateFlag... (low byte used)
    int16_t keep_screen;          // 1: the end leaves the screen as it is
    int16_t tone_mouse_digits;    // units tone length, tens double-click, hundreds mouse
    uint8_t screen_rows;          // rows in use for layout: 25, 43 or 50
    uint8_t session_screen_rows;  // rows of the session
    int16_t last_module;          // written by end_session
    int16_t keystroke_flags;      // bit 0 playing, bit 1 recording
    char work_directory[10];      // blank-padded; blank when none
    ColourTable colours;
    int16_t printer_port;         // 0 for the first parallel port
    int16_t spawn_mode;           // 0 by free memory, 1 always swap, 2 never swap
    int16_t spare_session_word;   // read and written back unchanged
    // Only while the module runs.
    int16_t module_number;        // position in the ModuleTable
    int16_t data_unit;            // the unit of the open data file (3)
    int16_t variable_count;       // of the open data file
    int32_t case_count;           // of the open data file
    int16_t progress_rows_requested;  // where a screen wants the progress window (bar row)
    int16_t progress_rows_actual;     // the bar row in use (15 when the wanted one is outside 3..20)
    int16_t progress_bar_column;      // 15
    uint8_t selection_on;         // 1 while a case selection is in force
    uint8_t selection_modified;
    uint8_t scroll_lock;          // 1 while Scroll Lock is on (noted at every key read)
    int16_t panel_row;            // the row of the panel's current choice field
    int16_t aux_file_type;        // the auxiliary-file type word
    char selection_file_header[79];       // of the selection-condition file
    char transformation_file_name[40];    // blank-padded
    char transformation_file_header[79];
    char data_file_header[kDataHeaderLength];  // header of the open data file
    char long_title[kTitleLength];  // the module's report title, blank-padded
    int16_t long_title_length;      // characters of it printed in page headers
    char short_title[kTitleLength];
    int16_t short_title_length;
    char lower_title[24];         // characters 9 to 16 name the module kind
    char upper_title[24];
    char heading_texts[3][64];    // over the results sheet's row labels
};
static_assert(offsetof(SessionBlock, report_style) == offsetof(SessionBlock, output_device) + 6);
static_assert(offsetof(SessionBlock, keystroke_flags) ==
              offsetof(SessionBlock, output_device) + 2 * 12);

// The records that the start and the end fill beside the SessionBlock. The disk output
// file's name is the output layer's output_file_name().
struct SessionRecords {
    char data_directory[30];          // default directory for data files
    char manager_data_file_name[40];  // line 2, carried through
    int16_t module_list_count;        // 1..10 when read, carried through
    int16_t module_list[10];          // 1..32 each
    float tone_factor;                // units digit / 9; 0 silences the warning tone
    int16_t double_click_wait;        // tens digit * 1000
    int16_t mouse_sensitivity;        // hundreds digit, both axes
    bool saved_break_flag;
    bool cursor_saved;
    uint8_t saved_cursor_start;
    uint8_t saved_cursor_end;
    uint8_t break_hook_installed_once;
    // What "conf_qrx" keeps of the screen whatever this run's terminal made of it: the
    // colours as configured (the colour adapter's built-in ones when none were read), not
    // as a monochrome screen maps them; the row word as configured and as the start set it
    // for the terminal (a row count the user changes in the run is written as it is).
    ColourTable stored_colours;
    uint8_t stored_screen_rows;
    uint8_t stored_session_screen_rows;
    uint8_t start_screen_rows;
    uint8_t start_session_screen_rows;
};

namespace detail {
extern SessionBlock* g_session_block;  // null until the first use places it
SessionBlock& place_session_block();
}
// The program's one session record, placed in the data segment so that its colours have a
// far address; built-in values until start_session reads "conf_qrx". Inline: a data pass
// reaches it for every case.
inline SessionBlock& session_block() {
    SessionBlock* block = detail::g_session_block;
    return block ? *block : detail::place_session_block();
}
SessionRecords& session_records();

// Fills the module's titles (texts shorter than a field are blank-padded, longer ones cut).
void set_module_titles(const char* long_title, const char* short_title, const char* lower_title,
                       const char* upper_title);

// The option word k places after the output device (k = 3 the report style, 0 the output
// device itself, up to 12 the keystroke flags); nullptr for any other k.
int16_t* session_option_word(int k);

}  // namespace modlib

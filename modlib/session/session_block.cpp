// The module's session record.
#include "modlib/session/session_block.h"

#include <cstring>

namespace modlib {

// Builds the single session record on the first call and hands out the same object afterwards, so
// a change made through any reference is seen by all callers.
SessionBlock& session_block() {
    static SessionBlock block = [] {
        // Zeroes every field first; the name fields then need blanks because they are
        // blank-padded.
        SessionBlock b{};
        std::memset(b.data_file_name, ' ', sizeof b.data_file_name);
        std::memset(b.work_directory, ' ', sizeof b.work_directory);
        std::memset(b.data_directory, ' ', sizeof b.data_directory);
        b.work_file_setting = 3;
        b.data_unit = 3;
        b.data_file_status = 2;
        b.second_file_status = 2;
        b.colours = default_colours(false);
        b.screen_rows = 25;
        b.session_screen_rows = 25;
        b.progress_row = 15;
        b.progress_bar_row = 15;
        b.progress_bar_column = 15;
        b.tone_factor = 1.0f;
        // Index 4 holds 2, which makes apply_display_settings choose the graphic box characters.
        const int16_t printer[kPrinterWords] = {79, 1, 1, 3085, 2, 60};
        std::memcpy(b.printer_words, printer, sizeof printer);
        return b;
    }();
    return block;
}

}  // namespace modlib

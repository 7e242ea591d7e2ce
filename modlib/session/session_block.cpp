// The module's session record.
#include "modlib/session/session_block.h"

#include <cstring>

namespace modlib {

SessionBlock& session_block() {
    static SessionBlock block = [] {
        SessionBlock b{};
        std::memset(b.data_file_name, ' ', sizeof b.data_file_name);
        std::memset(b.work_directory, ' ', sizeof b.work_directory);
        std::memset(b.job_header, ' ', sizeof b.job_header);
        std::memset(b.data_file_header, ' ', sizeof b.data_file_header);
        std::memset(b.long_title, ' ', sizeof b.long_title);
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
        b.output_device = kOutputOff;
        b.report_style = kStyleBrief;
        b.spawn_mode = 0;
        return b;
    }();
    return block;
}

}  // namespace modlib

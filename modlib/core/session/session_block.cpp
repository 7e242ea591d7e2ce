// The module's session record and the records beside it, with their built-in values.
#include "modlib/core/session/session_block.h"

#include <cstring>

#include "host/arena.h"

namespace modlib {
namespace {

void fill_built_in(SessionBlock& b) {
    std::memset(&b, 0, sizeof b);
    std::memset(b.job_header, ' ', sizeof b.job_header);
    std::memset(b.data_file_name, ' ', sizeof b.data_file_name);
    std::memset(b.second_file_name, ' ', sizeof b.second_file_name);
    std::memset(b.selection_file_header, ' ', sizeof b.selection_file_header);
    std::memset(b.transformation_file_name, ' ', sizeof b.transformation_file_name);
    std::memset(b.transformation_file_header, ' ', sizeof b.transformation_file_header);
    std::memset(b.work_directory, ' ', sizeof b.work_directory);
    std::memset(b.data_file_header, ' ', sizeof b.data_file_header);
    std::memset(b.long_title, ' ', sizeof b.long_title);
    std::memset(b.short_title, ' ', sizeof b.short_title);
    std::memset(b.lower_title, ' ', sizeof b.lower_title);
    std::memset(b.upper_title, ' ', sizeof b.upper_title);
    std::memset(b.heading_texts, ' ', sizeof b.heading_texts);
    b.work_file_setting = 3;
    b.output_device = kOutputOff;
    b.data_file_status = 1;
    b.second_file_status = 2;
    b.report_style = kStyleBrief;
    b.tone_mouse_digits = 555;
    b.screen_rows = 25;
    b.session_screen_rows = 25;
    b.colours = default_colours(false);
    b.data_unit = 3;
    b.progress_rows_requested = 15;
    b.progress_rows_actual = 15;
    b.progress_bar_column = 15;
}

}  // namespace

constinit SessionBlock* detail::g_session_block = nullptr;

SessionBlock& detail::place_session_block() {
    // In the data segment, so that the colour table has a far address for the graph programs.
    auto* block = host::place_record<SessionBlock>();
    if (!block) {
        static SessionBlock fallback;
        block = &fallback;
    }
    fill_built_in(*block);
    g_session_block = block;
    return *block;
}

namespace {

SessionRecords make_records() {
    SessionRecords r{};
    std::memset(r.data_directory, ' ', sizeof r.data_directory);
    std::memset(r.manager_data_file_name, ' ', sizeof r.manager_data_file_name);
    r.tone_factor = 1.0f;
    r.double_click_wait = 5000;
    r.mouse_sensitivity = 5;
    r.stored_colours = default_colours(false);
    r.stored_screen_rows = r.stored_session_screen_rows = 25;
    r.start_screen_rows = r.start_session_screen_rows = 25;
    return r;
}

void fill_field(char* field, size_t width, const char* text) {
    std::memset(field, ' ', width);
    size_t n = std::strlen(text);
    std::memcpy(field, text, n < width ? n : width);
}

}  // namespace

SessionRecords& session_records() {
    static SessionRecords records = make_records();
    return records;
}

void set_module_titles(const char* long_title, const char* short_title, const char* lower_title,
                       const char* upper_title) {
    auto& b = session_block();
    fill_field(b.long_title, sizeof b.long_title, long_title);
    fill_field(b.short_title, sizeof b.short_title, short_title);
    fill_field(b.lower_title, sizeof b.lower_title, lower_title);
    fill_field(b.upper_title, sizeof b.upper_title, upper_title);
    size_t n = std::strlen(long_title);
    b.long_title_length = int16_t(n < sizeof b.long_title ? n : sizeof b.long_title);
    n = std::strlen(short_title);
    b.short_title_length = int16_t(n < sizeof b.short_title ? n : sizeof b.short_title);
}

int16_t* session_option_word(int k) {
    if (k < 0 || k > 12) return nullptr;
    auto* base = reinterpret_cast<uint8_t*>(&session_block()) + offsetof(SessionBlock, output_device);
    return reinterpret_cast<int16_t*>(base + 2 * k);
}

}  // namespace modlib

// Reading and writing "conf_qrx".
#include "modlib/ui/session/config_file.h"

#include <cstring>

#include "host/video.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/dos/dos_layer.h"
#include "modlib/core/dos/file_names.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/output/display_settings.h"
#include "modlib/core/output/output_device.h"
#include "modlib/ui/screen/screen_rows.h"
#include "modlib/ui/screen/key_reader.h"
#include "modlib/ui/session/command_file.h"
#include "modlib/core/session/config_line.h"
#include "modlib/core/session/session_block.h"
#include "modlib/core/session/session_files.h"

namespace modlib {
namespace {

constexpr int kConfigLines = 6;
constexpr int kOptionWords = 14;
constexpr int kCommandUnit = 9;

// The 40-character field of a DOS name.
void name_field(const char* name, char (&field)[kFileNameLength]) {
    std::memset(field, ' ', sizeof field);
    std::memcpy(field, name, std::strlen(name));
}

int16_t clamp16(int32_t v, int32_t least, int32_t most) {
    return int16_t(v < least ? least : v > most ? most : v);
}

// The page-end word of "conf_qrx" and the two bytes of the record: 2573 is CR LF, 3085 CR FF.
int16_t page_end_word(const OutputDevice& d) {
    return int16_t(uint8_t(d.page_end[0]) | uint8_t(d.page_end[1]) << 8);
}

void set_page_end_word(OutputDevice& d, int16_t word) {
    d.page_end[0] = char(uint16_t(word) & 0xFFu);
    d.page_end[1] = char(uint16_t(word) >> 8);
}

void load_line(const char (&line)[kConfigLineBytes]) {
    std::memcpy(config_line(), line, kConfigLineBytes);
}

// Lines 1 to 6 into the records; false for a field that does not hold a number.
bool parse_lines(const char (&lines)[kConfigLines][kConfigLineBytes], SessionBlock& b,
                 SessionRecords& r, OutputDevice& d) {
    int32_t v = 0;
    load_line(lines[0]);
    get_config_text(1, kConfigTextColumns, b.job_header);
    b.job_header[79] = ' ';

    load_line(lines[1]);
    get_config_text(1, kFileNameLength, r.manager_data_file_name);

    load_line(lines[2]);
    get_config_text(1, kFileNameLength, b.data_file_name);
    b.data_file_name[40] = ' ';
    char directory[sizeof r.data_directory];
    get_config_text(41, sizeof directory, directory);
    if (directory[0] != ' ' && check_directory_field(directory, sizeof directory) != 0)
        std::memset(directory, ' ', sizeof directory);
    std::memcpy(r.data_directory, directory, sizeof directory);
    if (module_kind_is_hvm()) {
        char swap[kFileNameLength];
        std::memcpy(swap, b.data_file_name, kFileNameLength);
        std::memcpy(b.data_file_name, r.manager_data_file_name, kFileNameLength);
        std::memcpy(r.manager_data_file_name, swap, kFileNameLength);
    }

    load_line(lines[3]);
    get_config_text(1, kFileNameLength, b.second_file_name);
    b.second_file_name[40] = ' ';
    if (!get_config_number(58, 2, v)) return false;
    if (v >= 1 && v <= 10) {
        r.module_list_count = int16_t(v);
        for (int i = 0; i < v; ++i) {
            int32_t number = 0;
            if (!get_config_number(60 + 2 * i, 2, number)) return false;
            r.module_list[i] = clamp16(number, 1, 32);
        }
    }

    load_line(lines[4]);
    int16_t rows = 0, weight = 0;
    int16_t* words[kOptionWords] = {
        &b.work_file_setting, &b.output_device, &b.data_file_status, &b.second_file_status,
        &weight, &b.report_style, &b.playback_break_test, &b.command_file_flags,
        &b.date_time_flags, &b.keep_screen, &b.tone_mouse_digits, &rows,
        &b.last_module, &b.keystroke_flags};
    for (int i = 0; i < kOptionWords; ++i) {
        if (!get_config_number(1 + 5 * i, 5, v)) return false;
        *words[i] = clamp16(v, INT16_MIN, INT16_MAX);
    }
    b.weight_variable = weight;
    b.screen_rows = uint8_t(uint16_t(rows) & 0xFFu);
    b.session_screen_rows = uint8_t(uint16_t(rows) >> 8);
    r.stored_screen_rows = b.screen_rows;
    r.stored_session_screen_rows = b.session_screen_rows;

    load_line(lines[5]);
    char work[sizeof b.work_directory];
    get_config_text(1, sizeof work, work);
    if (work[0] == ' ' || check_directory_field(work, sizeof work) != 0) {
        std::memset(b.work_directory, ' ', sizeof b.work_directory);
        b.work_file_setting = 1;
    } else {
        std::memcpy(b.work_directory, work, sizeof work);
    }
    int16_t colours[kColourEntries];
    for (int i = 0; i < kColourEntries; ++i) {
        if (!get_config_number(11 + 4 * i, 4, v)) return false;
        colours[i] = clamp16(v, 0, 255);
    }
    apply_configured_colours(b.colours, colours, host::video_is_monochrome());
    apply_configured_colours(r.stored_colours, colours, false);
    int16_t printer_words[6];
    for (int i = 0; i < 6; ++i) {
        if (!get_config_number(39 + 5 * i, 5, v)) return false;
        printer_words[i] = clamp16(v, INT16_MIN, INT16_MAX);
    }
    d.line_width = printer_words[0];
    d.lines_used = printer_words[1];
    d.page_number = printer_words[2];
    set_page_end_word(d, printer_words[3]);
    d.character_set = printer_words[4];
    d.lines_per_page = printer_words[5];
    int16_t* session_words[3] = {&b.printer_port, &b.spawn_mode, &b.spare_session_word};
    for (int i = 0; i < 3; ++i) {
        if (!get_config_number(69 + 2 * i, 2, v)) return false;
        *session_words[i] = int16_t(v);
    }
    return true;
}

void reopen_output(bool& resume_keystrokes) {
    auto& b = session_block();
    auto& d = output_device();
    resume_keystrokes = true;
    if (b.output_device <= kOutputOff) return;
    d.output_unit = int16_t(b.output_device + 4);
    if (reopen_unit_from_config(d.output_unit) != 0) {
        if (b.output_device == kOutputDisk) {
            b.output_device = kOutputOff;
            resume_keystrokes = false;
        }
        return;
    }
    get_config_text(1, kFileNameLength, output_file_name());
    apply_display_settings();
}

// Line 8: the macro or command file on unit 9 at its position, taken up by the key
// reader's macro state; a command file's record for this module is read next.
void resume_keystroke_files() {
    auto& b = session_block();
    clear_macro_state();
    if ((b.keystroke_flags & 3) == 0) return;
    if (reopen_unit_from_config(kCommandUnit) != 0) {
        b.keystroke_flags = int16_t(b.keystroke_flags & ~3);
        return;
    }
    char name[kFileNameLength];
    get_config_text(1, kFileNameLength, name);
    resume_macro_state(b.keystroke_flags, name);
    read_command_record();
}

void apply_clamps() {
    auto& b = session_block();
    auto& r = session_records();
    auto& d = output_device();
    if (page_end_word(d) != kPageEndCrLf) set_page_end_word(d, kPageEndCrFf);
    b.work_file_setting = clamp16(b.work_file_setting, 1, 3);
    b.output_device = clamp16(b.output_device, kOutputOff, kOutputPrinter);
    b.second_file_status = clamp16(b.second_file_status, 2, 3);
    d.line_width = clamp16(d.line_width, kMinLineWidth, kMaxLineWidth);
    b.report_style = clamp16(b.report_style, 1, 4);
    b.keep_screen = clamp16(b.keep_screen, 0, 1);
    // A terminal keeps no mode from the module before: a configured count above 25 finds
    // the adapter in its larger mode when the terminal shows that many rows.
    if ((b.screen_rows != 25 || b.session_screen_rows != 25) && current_screen_rows() == 25)
        toggle_screen_rows();
    int bios_rows = host::video_rows();
    if (b.screen_rows != 25) b.screen_rows = uint8_t(bios_rows);
    if (b.session_screen_rows != 25) b.session_screen_rows = uint8_t(bios_rows);
    r.start_screen_rows = b.screen_rows;
    r.start_session_screen_rows = b.session_screen_rows;

    int digits = b.tone_mouse_digits < 0 ? 0 : b.tone_mouse_digits;
    r.tone_factor = float(digits % 10) / 9.0f;
    r.mouse_sensitivity = clamp16(digits / 100 % 10, 1, 9);
    r.double_click_wait = int16_t(clamp16(digits / 10 % 10, 1, 9) * 1000);
    b.data_file_status = clamp16(b.data_file_status, 1, 3);
    check_data_file_type();
    check_file_name_or_default(b.data_file_name, b.data_file_status);
    check_file_name_or_default(b.second_file_name, b.second_file_status);
}

}  // namespace

int read_config() {
    char name[kFileNameLength];
    name_field(kConfigFileName, name);
    if (open_unit(kConfigUnit, name) != 0) {
        close_unit(kConfigUnit);
        dos_error_word() = 0;
        return 1;
    }
    char lines[kConfigLines][kConfigLineBytes];
    for (auto& line : lines) {
        if (read_config_line() != 0) return 1;
        std::memcpy(line, config_line(), kConfigLineBytes);
    }
    // Parsed into copies, so that a damaged line leaves the built-in values alone.
    SessionBlock block = session_block();
    SessionRecords records = session_records();
    OutputDevice device = output_device();
    if (!parse_lines(lines, block, records, device)) return 1;
    session_block() = block;
    session_records() = records;
    output_device() = device;

    auto& b = session_block();
    // An output device outside 1..3 is taken as the nearest one before its unit is chosen.
    b.output_device = clamp16(b.output_device, kOutputOff, kOutputPrinter);
    bool resume_keystrokes = true;
    reopen_output(resume_keystrokes);
    if (resume_keystrokes) resume_keystroke_files();
    apply_clamps();
    return 0;
}

void set_config_defaults() {
    auto& b = session_block();
    auto& r = session_records();
    std::memset(b.job_header, ' ', sizeof b.job_header);
    b.data_file_status = 1;
    check_file_name_or_default(b.data_file_name, b.data_file_status);
    std::memcpy(b.second_file_name, b.data_file_name, sizeof b.second_file_name);
    std::memcpy(r.manager_data_file_name, b.data_file_name, sizeof r.manager_data_file_name);
    b.output_device = kOutputOff;
    b.second_file_status = 2;
    auto& d = output_device();
    d.line_width = kMinLineWidth;
    d.lines_used = 1;
    d.page_number = 1;
    set_page_end_word(d, kPageEndCrFf);
    d.character_set = kCharSetGraphic;
    d.lines_per_page = 60;
    b.report_style = 1;
    b.date_time_flags = 0;
    b.keep_screen = 0;
    b.tone_mouse_digits = 555;
    r.tone_factor = 1.0f;
    r.mouse_sensitivity = 5;
    r.double_click_wait = 5000;
    b.work_file_setting = 1;
    dos_error_word() = 0;
}

int write_config() {
    auto& b = session_block();
    auto& r = session_records();
    b.keystroke_flags = keystroke_flags_of_macro_state();

    char name[kFileNameLength];
    name_field(kConfigFileName, name);
    if (create_unit_replacing(kConfigUnit, name) != 0) {
        dos_error_word() = 0;
        return 1;
    }
    bool hvm = module_kind_is_hvm();
    const auto& w = weight_state();
    b.weight_variable = w.on ? w.variable : int16_t(0);

    bool ok = true;
    auto line = [&ok](auto&& fill) {
        if (!ok) return;
        clear_config_line();
        fill();
        ok = write_config_line() == 0;
    };
    line([&] { put_config_text(1, kConfigTextColumns, b.job_header); });
    line([&] {
        put_config_text(1, kFileNameLength, hvm ? b.data_file_name : r.manager_data_file_name);
    });
    line([&] {
        put_config_text(1, kFileNameLength, hvm ? r.manager_data_file_name : b.data_file_name);
        put_config_text(41, sizeof r.data_directory, r.data_directory);
    });
    line([&] {
        put_config_text(1, kFileNameLength, b.second_file_name);
        put_config_number(58, 2, r.module_list_count);
        int count = clamp16(r.module_list_count, 0, 10);
        for (int i = 0; i < count; ++i) put_config_number(60 + 2 * i, 2, r.module_list[i]);
    });
    // The row counts the terminal of this run gave are not the user's: a count the run
    // left as it started is written as it was configured.
    const int32_t rows = b.screen_rows == r.start_screen_rows ? r.stored_screen_rows : b.screen_rows;
    const int32_t session_rows = b.session_screen_rows == r.start_session_screen_rows
                                     ? r.stored_session_screen_rows
                                     : b.session_screen_rows;
    line([&] {
        const int32_t words[kOptionWords] = {
            b.work_file_setting, b.output_device, b.data_file_status, b.second_file_status,
            b.weight_variable, b.report_style, b.playback_break_test, b.command_file_flags,
            b.date_time_flags, b.keep_screen, b.tone_mouse_digits,
            rows | session_rows << 8, b.last_module,
            b.keystroke_flags};
        for (int i = 0; i < kOptionWords; ++i) put_config_number(1 + 5 * i, 5, words[i]);
    });
    line([&] {
        put_config_text(1, sizeof b.work_directory, b.work_directory);
        for (int i = 0; i < kColourEntries; ++i)
            put_config_number(11 + 4 * i, 4, r.stored_colours.attributes[i]);
        const auto& d = output_device();
        const int32_t printer_words[6] = {
            d.line_width,  d.lines_used == 4 ? 5 : d.lines_used,
            d.page_number, page_end_word(d),
            d.character_set, d.lines_per_page};
        for (int i = 0; i < 6; ++i) put_config_number(39 + 5 * i, 5, printer_words[i]);
        put_config_number(69, 2, b.printer_port);
        put_config_number(71, 2, b.spawn_mode);
        put_config_number(73, 2, b.spare_session_word);
    });
    if (ok && (b.output_device == kOutputDisk || b.output_device == kOutputPrinter))
        ok = write_unit_line_to_config(b.output_device + 4, output_file_name()) == 0;
    if (ok && (b.keystroke_flags & 3) != 0) {
        // A comment left open would swallow the next module's keys on playback.
        if (close_open_comment() != 0) dos_error_word() = 0;
        close_unit(kCommandUnit);
        ok = write_unit_line_to_config(kCommandUnit, macro_state().file_name) == 0;
    }
    if (!ok) abandon_unit(kConfigUnit);
    else ok = close_unit(kConfigUnit) == 0;
    dos_error_word() = 0;
    return ok ? 0 : 1;
}

}  // namespace modlib

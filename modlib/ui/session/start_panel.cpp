// The start panel: the function-key strip (data file, weight, output device, selection) and
// the lines that show the choices.
#include "modlib/ui/session/start_panel.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "host/key_words.h"
#include "modlib/core/data/aux_files.h"
#include "modlib/core/data/data_file.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/data/selection_condition.h"
#include "modlib/core/dos/dos_layer.h"
#include "modlib/core/dos/file_names.h"
#include "modlib/core/dos/text_utils.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/output/number_format.h"
#include "modlib/ui/screen/case_count_display.h"
#include "modlib/core/output/output_device.h"
#include "modlib/ui/screen/entry_fields.h"
#include "modlib/ui/screen/file_dialogs.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/key_reader.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/menu_driver.h"
#include "modlib/ui/screen/pointed_items.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/file_header_line.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/core/session/module_options.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/dialogs/selection_screen.h"
#include "modlib/ui/dialogs/weight_variable.h"
#include "modlib/ui/dialogs/variable_review.h"

namespace modlib {
namespace {

constexpr int kDataUnit = 3;
constexpr int kAuxUnit = 5;
constexpr int kDataNameColumn = 19;
constexpr int kCountColumn = 60;
constexpr int kWeightColumn = 16;
constexpr int kDeviceColumn = 48;
constexpr int kSelectionColumn = 73;
constexpr int kSelectionWidth = 7;        // up to the panel's frame
constexpr int kSelectionHeaderAbove = 5;  // the condition's header: rows 16 and 17 of 25
constexpr int16_t kMatrixAuxWord = -19283;

uint16_t end_key = 0;

// Where the bar of the function-key row stands between runs.
int16_t bar_row = 1, bar_column = 1;
uint8_t bar_item = 1;

void show_device(int row) {
    static const char* const kNames[3] = {"OFF    ", "DISK   ", "PRINTER"};
    int device = std::clamp(int(session_block().output_device), 1, 3);
    set_colour_field();
    write_text_at(row, kDeviceColumn, 7, kNames[device - 1]);
    set_colour_normal();
}

// The selection state at the key row: while a condition from a file is in force, the file's
// name (as much as fits before the frame), else "on" or "off"; the condition file's header line
// over the hint rule, clear of the data file's.
void show_selection_state(int row) {
    const auto& s = session_block();
    const int header_row = row - kSelectionHeaderAbove;
    set_colour_field();
    const std::string name = name_in_field(s.second_file_name);
    if (s.second_file_status == 3 && s.selection_on && !selection_condition().modified &&
        !name.empty()) {
        char shown[kSelectionWidth];
        std::memset(shown, ' ', sizeof shown);
        std::memcpy(shown, name.data(), std::min(name.size(), sizeof shown));
        write_text_at(row, kSelectionColumn, kSelectionWidth, shown);
        set_colour_normal();
        show_file_header_line(header_row, "\"SELECT\"", s.second_file_name,
                              s.selection_file_header);
        return;
    }
    write_text_at(row, kSelectionColumn, kSelectionWidth, s.selection_on ? "on     " : "off    ");
    set_colour_normal();
    clear_rows(header_row, 2);
}

void show_weight(int row) {
    const auto& w = weight_state();
    set_colour_field();
    if (w.on && session_block().data_file_status == 3) write_text_at(row, kWeightColumn, 8, w.name);
    else write_text_at(row, kWeightColumn, 8, "off     ");
    set_colour_normal();
}

void show_data_file_line(int panel_row, const DataFileWork& work) {
    const auto& s = session_block();
    set_colour_field();
    write_text_at(panel_row, kDataNameColumn, kFileNameLength, s.data_file_name);
    set_colour_normal();
    clear_cells(panel_row, kCountColumn, 20);
    show_weight(panel_row + 1);
    if (s.data_file_status == 3) {
        set_text_position(panel_row, kCountColumn);
        show_long_value(s.case_count, s.variable_count);
        show_case_count_tag(file_layout().value_size);
        show_file_header_line(panel_row + 3, "D A T A ", s.data_file_name, work.header);
    } else {
        clear_rows(panel_row + 3, 2);
    }
}

// The weight as the session carries it, taken over by the newly opened file.
// Weighting stays as the user left it; a file with fewer variables than the weight
// variable's number drops it.
void take_over_weight(const DataFileWork& work) {
    auto& s = session_block();
    auto& w = weight_state();
    if (w.variable < 1 || w.variable > s.variable_count) {
        w.on = 0;
        w.variable = 1;
    }
    std::memcpy(w.name, work.names[w.variable - 1], sizeof w.name);
}

// F1 without a data file: the name typed into the field beside the key.
void enter_data_file_name(int panel_row) {
    auto& s = session_block();
    char text[kFileNameLength + 1];
    std::memcpy(text, s.data_file_name, kFileNameLength);
    text[kFileNameLength] = ' ';
    show_hint_line(1);
    int16_t cursor = 1;
    int16_t end = int16_t(trimmed_length(text, kFileNameLength));
    entry_field_state().global_name_link = 1;
    int exit_key = 0;
    do {
        text[kFileNameLength] = kFieldMarker;
        int first = -1;
        edit_text_field(first, exit_key, panel_row, kDataNameColumn, text, kFileNameLength + 1,
                        kFileNameLength + 1, cursor, end);
        text[kFileNameLength] = ' ';
    } while (exit_key != 13 && exit_key != 27);
    entry_field_state().global_name_link = 0;
    clear_bottom_line();
    clear_cells(panel_row, kDataNameColumn + kFileNameLength, 1);  // the end marker's cell
    if (exit_key != 13) return;
    if (report_invalid_file_name(text) != 0) return;
    std::memcpy(s.data_file_name, text, kFileNameLength);
    s.data_file_status = 2;
}

// The item of the function-key row acts: 1 when the data file changed.
int act_on_item(int item, int panel_row, DataFileWork& work, uint8_t& save_request) {
    auto& s = session_block();
    switch (item) {
    case 1:
        if (s.data_file_status == 3) {
            close_unit(kDataUnit);
            dos_error_word() = 0;
            s.data_file_status = 1;
            disable_data_specs_review();
            if (s.selection_modified) save_request = 1;
            s.second_file_status = 2;
            s.selection_on = 0;
            return 1;
        }
        enter_data_file_name(panel_row);
        return 0;
    case 2:
        if (s.data_file_status != 3) {
            beep_times(1);
            show_notice(Notice::kFirstSelectDataFile);
        } else {
            choose_weight_variable(&work.names[0][0], int16_t(panel_row + 1), kWeightColumn);
        }
        return 0;
    case 4:
        if (s.output_device == kOutputDisk) close_unit(kDiskOutputUnit);
        if (s.output_device == kOutputPrinter) close_unit(kPrinterOutputUnit);
        dos_error_word() = 0;
        s.output_device = int16_t(s.output_device >= kOutputPrinter ? kOutputOff
                                                                   : s.output_device + 1);
        return 0;
    case 6:
        if (s.data_file_status != 3) {
            beep_times(1);
            show_notice(Notice::kFirstSelectDataFile);
        } else {
            uint8_t changed = 0, ask_to_save = 0;
            case_selection_screen(int16_t(panel_row + 1), &work.names[0][0], changed, ask_to_save);
            if (ask_to_save) save_request = 1;
            // Its menu used the whole second key row: the frame's sides come back.
            const uint8_t side = frame_style(2)[kFrameVertical];
            set_colour_frame();
            write_char_at(panel_row + 1, 1, side);
            write_char_at(panel_row + 1, 80, side);
            set_colour_normal();
        }
        return 0;
    default:
        return 0;
    }
}

// A condition file named in the session comes into force once its data file is open.
void reload_condition(uint8_t& selection_changed) {
    auto& s = session_block();
    if (s.second_file_status != 3 || s.selection_on || s.data_file_status != 3) return;
    char header[kHeaderTextLength];
    // The data file's precision first: the condition's constants are in it.
    if (reread_value_size() == 0 &&
        load_aux_file(kAuxUnit, kAuxSelection, s.second_file_name, header) == kAuxLoaded) {
        s.selection_on = 1;
        selection_changed = 1;
    } else {
        s.second_file_status = 2;
    }
}

void draw_keys(int panel_row, uint8_t flags, int16_t& result) {
    show_panel_keys(panel_row, flags, 1, 0, bar_row, bar_column, bar_item, result);
}

}  // namespace

int open_session_data_file(DataFileWork& work) {
    auto& s = session_block();
    char name[kFileNameLength + 1];
    std::memcpy(name, s.data_file_name, kFileNameLength);
    name[kFileNameLength] = ' ';
    BlockBuffers buffers{};
    buffers[0] = {&work.sizes, int32_t(sizeof work.sizes)};
    buffers[1] = {work.header, int32_t(sizeof work.header)};
    buffers[2] = {work.names, int32_t(sizeof work.names)};
    buffers[3] = {work.formats, int32_t(sizeof work.formats)};
    buffers[4] = {work.missing, int32_t(sizeof work.missing)};
    const bool matrix = s.aux_file_type == kMatrixAuxWord;
    work.blocks = matrix ? 2 : 5;
    int32_t cases = 0;
    int16_t variables = 0;
    disable_data_specs_review();
    DataFileRequest request;
    request.unit = kDataUnit;
    request.expected_type = matrix ? kMatrixFile : kRawDataFile;
    request.file_name = name;
    int rc = open_data_file(request, cases, variables, work.name_position, work.blocks,
                            work.table, buffers);
    if (rc != 0) return 1;
    s.data_unit = kDataUnit;
    s.case_count = cases;
    s.variable_count = variables;
    std::memcpy(s.data_file_header, work.header, sizeof s.data_file_header);
    // The reviews read the names of the open file from here.
    open_file_names() = &work.names[0][0];
    if (!matrix) enable_data_specs_review();
    take_over_weight(work);
    return 0;
}

uint16_t start_panel_end_key() { return end_key; }

void put_start_panel_bar_on_data_file() {
    bar_row = 1;
    bar_column = 1;
    bar_item = 1;
}

bool point_start_panel_bar(int panel_row, uint8_t flags) {
    session_key_word() = kScanPointedItem;
    int16_t result = 0;
    show_panel_keys(panel_row, flags, 0, 1, bar_row, bar_column, bar_item, result);
    return result == kMenuHandled;
}

int run_start_panel(int panel_row, uint8_t immediate_key, uint8_t extended, int caller_menu_row,
                    uint8_t flags, uint8_t& save_selection_request, uint8_t& selection_changed,
                    DataFileWork& work) {
    auto& s = session_block();
    int result = 0;
    end_key = 0;
    if (!immediate_key) {
        show_panel_hint(panel_row - 1, 1);
        const uint8_t* f = frame_style(1);
        set_colour_frame();
        draw_horizontal_line(f[kFrameHorizontal], f[kFrameHorizontal], f[kFrameHorizontal],
                             panel_row - 2, 50, 30);
        set_colour_normal();
    }
    bool have_key = extended != 0;
    bool is_extended = extended != 0;
    for (;;) {
        // 2.1: the function-key row, acting on the key it was given.
        int16_t menu_result = 0;
        if (have_key) {
            uint16_t key = uint16_t(session_key_word());
            show_panel_keys(panel_row, flags, 0, is_extended ? 1 : 0, bar_row, bar_column,
                            bar_item, menu_result);
            if (is_extended && key == kScanPointedItem && menu_result != kMenuHandled &&
                !immediate_key) {
                // A click on an item above the strip: the module's menu takes it.
                end_key = uint16_t(kScanPointedItem << 8);
                break;
            }
            bool hot = is_extended && key >= host::kScanF1 && key <= host::kScanF10;
            bool space = !is_extended && key == ' ';
            // An F key acts on its item; Space on the highlighted one, unless it was a click
            // that moved the bar to another item.
            if ((hot && menu_result == kMenuHandled) || (space && menu_result != kMenuHandled))
                result |= act_on_item(bar_item, panel_row, work, save_selection_request);
        }
        draw_keys(panel_row, flags, menu_result);
        // 2.2: device and selection.
        show_device(panel_row + 1);
        reload_condition(selection_changed);
        show_selection_state(panel_row + 1);
        if (save_selection_request) {
            save_selection_request = 0;
            ask_save_selection();
            show_selection_state(panel_row + 1);
        }
        // 2.3: a named data file is opened.
        bool opened = false;
        if (s.data_file_status == 2) {
            if (open_session_data_file(work) != 0) {
                s.data_file_status = 1;
                clear_rows(panel_row, 2);
                draw_keys(panel_row, flags, menu_result);
                show_device(panel_row + 1);
                show_selection_state(panel_row + 1);
            } else {
                s.data_file_status = 3;
                result = 1;
                if (s.second_file_status < 2) s.second_file_status = 2;
                reload_condition(selection_changed);
                show_selection_state(panel_row + 1);
                opened = true;
            }
        }
        // 2.4: the data-file line.
        show_data_file_line(panel_row, work);
        if (opened) {
            end_key = uint16_t(host::kScanPgUp << 8);
            break;
        }
        // 2.5
        if (immediate_key) {
            end_key = uint16_t(is_extended ? uint16_t(session_key_word()) << 8
                                           : uint16_t(session_key_word()));
            break;
        }
        // 2.6: the next key.
        uint16_t key = 0;
        int kind = read_key_code(key);
        if (kind == 1) {
            if (key == host::kScanPgUp || (key == host::kScanUp && caller_menu_row == 1)) {
                end_key = uint16_t(key << 8);
                break;
            }
            session_key_word() = int16_t(key);
            have_key = true;
            is_extended = true;
            continue;
        }
        if (kind == 2) {
            end_key = 27;
            break;
        }
        if (key == ' ') {
            session_key_word() = ' ';
            have_key = true;
            is_extended = false;
            continue;
        }
        const bool letter = (key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z');
        const bool digit = key >= '0' && key <= '9';
        if (key == 13 || letter || digit) {
            end_key = uint16_t(key);
            break;
        }
        have_key = false;
    }
    // 3: leaving; the rule drawn on entry goes with the strip.
    if (!immediate_key) clear_cells(panel_row - 2, 50, 30);
    set_colour_frame();
    draw_frame(panel_row - 1, 1, 80, 4, 2);
    set_colour_normal();
    uint8_t none = 0;
    int16_t ignored = 0;
    int16_t r = bar_row, c = bar_column;
    show_panel_keys(panel_row, flags, 1, 0, r, c, none, ignored);
    show_device(panel_row + 1);
    show_selection_state(panel_row + 1);
    show_data_file_line(panel_row, work);
    s.selection_on = s.second_file_status == 3 && s.data_file_status == 3 ? 1 : 0;
    session_key_word() = int16_t(end_key & 0xFF ? end_key & 0xFF : end_key >> 8);
    return result;
}

void show_panel_hint(int row, int flag) {
    char text[] = " PgUp; F9-help/options; <esc>  ";
    if (!flag) {
        text[3] = 'D';
        text[4] = 'n';
    }
    set_colour_bar();
    write_text_at(row, 50, 30, text);
    set_colour_normal();
}

void show_case_count_tag(int value_size) {
    int k = (value_size < 0 ? -value_size : value_size) / 4;
    const char* tag = k == 1 ? "/N" : k == 2 ? "/E" : "  ";
    set_colour_field();
    write_text(2, tag);
    set_colour_normal();
}

void enable_data_specs_review() { module_option_flags().option[9] |= 0x01; }
void disable_data_specs_review() { module_option_flags().option[9] &= uint8_t(~0x01); }

}  // namespace modlib

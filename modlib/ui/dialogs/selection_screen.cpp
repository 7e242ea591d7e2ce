// The condition editor, its compile, the F8 selection screen and the report lines.
#include "modlib/ui/dialogs/selection_screen.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "host/key_words.h"
#include "modlib/ui/dialogs/aux_file_dialogs.h"
#include "modlib/core/data/aux_files.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/data/selection_condition.h"
#include "modlib/core/data/value_labels.h"
#include "modlib/ui/dialogs/variable_review.h"
#include "modlib/core/output/output_line.h"
#include "modlib/core/output/report_page.h"
#include "modlib/core/output/report_text.h"
#include "modlib/core/session/colour_table.h"
#include "modlib/ui/screen/window_stack.h"
#include "modlib/ui/screen/entry_fields.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/menu_driver.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/core/session/session_block.h"

namespace modlib {

namespace {

// A case selection condition is typed or loaded here, switched on or off, and reported. The work
// is shared through selection_condition(), which holds the text, the mode and the modified flag,
// and session_block(), which says whether selection is on. For a typed condition,
// compile_selection alternates edit_selection with the compiler until the user accepts or presses
// Esc, and leaves the result in modified. case_selection_screen reads that flag to decide whether
// selection goes on, so it clears the flag first. print_selection_status later reads the same
// state for the report.
constexpr int kLineWidth = 76;

// show_selection_help writes 68 characters of a line whatever its length, so each entry has to
// fill them, with trailing blanks if needed.
const char* const kHelp[kSelectionHelpLines] = {
    "Type CASE SELECTION CONDITION.  <cr>-accept condition  <esc>-abandon",
    "Example 1: V1=0 OR V1=1     Example 2: (V1=0 OR V2='Yes') AND V12=V1",
    "Variables are denoted by their number, preceded with letter V (or v)",
    "V0 is case number, constants are denoted as usual with decimal point",
    "Relations are: =  #  <  >  <=  >=, instead of # you can use <> or ><",
    "Logical operators:  NOT  AND  OR     instead you can use  ~  &  !   ",
    "You can use brackets. To edit use cursor keys Left, Right, Home, End",
    "Del and Bksp delete one character, Ctrl/Bksp deletes entire line    ",
};

// The editor's rows: hints five rows above the bottom, the frame below them.
int hint_row() { return row_from_bottom(5); }
int frame_row() { return hint_row() + 1; }
// With the hints on row 20 of 25, the frame covers rows 21 to 24, the two text lines rows 22 and
// 23, and the help line row 25.
int text_row() { return frame_row() + 1; }

}  // namespace

void show_selection_mode() {
    set_colour_bar();
    // Mode 0 excludes the cases that meet the condition; any other value includes them. Both
    // labels have 13 characters, so one fully covers the other when F8 switches.
    write_text_at(frame_row(), 3, 13, selection_condition().mode == 0 ? " exclude IF: "
                                                                      : " INCLUDE if: ");
    set_colour_normal();
}

// A positive error takes the place of the help line, and `line` is then ignored.
void show_selection_help(int line, int error) {
    const int bottom = screen_rows();
    clear_rows(bottom, 1);
    set_colour_bar();
    if (error > 0) {
        char text[33];
        std::memset(text, ' ', sizeof text);
        const char* m = selection_error_message(error);
        // The message is cut to 30 characters, so at least one blank remains on each side within
        // the 32 written.
        std::memcpy(text + 1, m, std::min<size_t>(std::strlen(m), 30));
        write_text_at(bottom, 1, 32, text);
        set_colour_normal();
        write_text_at(bottom, 47, 33, "edit logical expression or ESCape");
        return;
    }
    int n = std::clamp(line, 1, kSelectionHelpLines);
    write_text_at(bottom, 1, 68, kHelp[n - 1]);
    // These 12 cells after the 68 of the help text fill a row of 80.
    write_text(12, "   [F1-more]");
    set_colour_normal();
}

void show_selection_editor() {
    clear_to_bottom(hint_row());
    write_hot_text_at(hint_row(), 2, 2, 19, "F8 - (in/exclude)  ");
    write_hot_text_at(hint_row(), 21, 2, 11, "F9 - help  ");
    write_hot_text_at(hint_row(), 32, 3, 22, "F10 - review var.names");
    set_colour_frame();
    draw_frame(frame_row(), 1, 80, 4, 2);
    set_colour_normal();
    // The mode label lies on the frame's top border, so it has to be drawn after the frame.
    show_selection_mode();
}

// Returns 13 or 27, the key that ended the edit. The text is edited in a local copy with room for
// the end marker and is stored back on either key, so Esc does not restore the old text.
int edit_selection(int16_t variables, const char* names, int error, int16_t& cursor) {
    auto& sc = selection_condition();
    // The text and the end marker, edited as one field of two lines.
    char field[kSelectionTextLength + 1];
    std::memcpy(field, sc.text, kSelectionTextLength);
    field[kSelectionTextLength] = kFieldMarker;
    show_selection_editor();
    int help = 1;
    show_selection_help(help, error);
    // The end is one past the last character that is not blank: "V1=0" gives 5, and a blank text
    // keeps 1.
    int16_t end = 1;
    for (int p = kSelectionTextLength; p >= 1; --p)
        if (field[p - 1] != ' ') {
            end = int16_t(p + 1);
            break;
        }
    // A position reported by the compiler may lie past the text, so the cursor is kept between 1
    // and the end.
    cursor = int16_t(std::clamp(int(cursor), 1, int(end)));
    // The condition is offered for replacing, unless it comes back for a correction.
    int first_key = error > 0 ? 0 : -1;
    int result = 27;
    for (;;) {
        int exit_key = 0;
        edit_text_field(first_key, exit_key, text_row(), 3, field, kSelectionTextLength + 1,
                        kLineWidth, cursor, end);
        // Replacing is offered only on the first call; after a function key the user continues
        // with the text as it is.
        first_key = 1;
        if (exit_key == 13 || exit_key == 27) {
            result = exit_key;
            break;
        }
        if (exit_key == 256 * host::kScanF1 || exit_key == 256 * host::kScanF9) {
            if (error > 0) {
                error = 0;
                help = 1;
            } else {
                help = help % kSelectionHelpLines + 1;
            }
            show_selection_help(help, 0);
        } else if (exit_key == 256 * host::kScanF8) {
            // The mode is changed in the shared condition at once, so leaving with Esc does not
            // undo it.
            sc.mode = sc.mode == 0 ? 1 : 0;
            show_selection_mode();
        } else if (exit_key == 256 * host::kScanF10) {
            // The list ends one row above the hints, which leaves the editor's rows to the editor.
            review_variable_list(1, int16_t(hint_row() - 1), names, variables, 0);
        }
    }
    std::memcpy(sc.text, field, kSelectionTextLength);
    return result;
}

void compile_selection(int16_t variables, const char* names) {
    auto& sc = selection_condition();
    int position = 0;
    // A '?' as the very last character of the text selects compiling without the editor and
    // without a question.
    if (sc.text[kSelectionTextLength - 1] == '?') {
        compile_selection_silently(variables, selection_label_lookup, position);
        return;
    }
    int error = 0;
    int16_t cursor = 1;
    for (;;) {
        // Esc abandons the condition even if an earlier pass compiled it, so the flag and both
        // counters are reset here.
        if (edit_selection(variables, names, error, cursor) == 27) {
            sc.modified = 0;
            sc.next_constant_code = 1;
            sc.next_code_index = 1;
            clear_to_bottom(hint_row());
            return;
        }
        // The compiler works on the stored text, which edit_selection has just updated.
        error = compile_selection_text(variables, selection_label_lookup, position);
        if (error != 0) {
            // The cursor goes one place before the reported position, but not below 1: 7 gives 6,
            // and 0 or 1 gives 1.
            cursor = int16_t(position > 1 ? position - 1 : 1);
            continue;
        }
        // Only an answer of 0 accepts. Any other returns to the editor with no error pending, so
        // the text is offered for replacing again.
        if (ask_ok(screen_rows()) == 0) {
            sc.modified = 1;
            clear_to_bottom(hint_row());
            return;
        }
        cursor = 1;
    }
}

void ask_save_selection() {
    if (ask_yes_no(Question::kSaveSelection)) save_aux_file(kAuxUnit, kAuxSelection);
}

// Works as a switch: a call while selection is in force only turns it off, and otherwise the user
// chooses where the condition comes from. `changed` is set even if the user then backs out.
// `ask_to_save` is set only for a typed condition and never cleared, so the caller must initialise
// it.
void case_selection_screen(int16_t row, const char* names, uint8_t& changed,
                           uint8_t& ask_to_save) {
    auto& s = session_block();
    auto& sc = selection_condition();
    // The offer to save has to come before selection_on is cleared below, since it is made only
    // for a typed condition in use.
    if (s.selection_on && sc.modified) ask_save_selection();
    const bool was_in_force = s.second_file_status == 3;
    // Status 3 is set before the outcome is known, so each path below that ends without a
    // condition has to put back 2.
    s.second_file_status = was_in_force ? 2 : 3;
    changed = 1;
    s.selection_on = 0;
    if (was_in_force) return;

    static const std::vector<uint8_t> menu =
        make_menu_descriptor(row, 1, {19, 37}, {1, 1}, {"e - enter Edit", "l - Load from a file"});
    static const uint8_t grid[2] = {1, 2};
    clear_rows(row, 1);
    set_colour_bar();
    write_text_at(row, 1, 17, " CASE SELECTION: ");
    set_colour_normal();
    MenuState choice;
    choice.descriptor = menu.data();
    choice.grid = grid;
    choice.grid_rows = 1;
    choice.grid_columns = 2;
    choice.current_item = 1;
    uint16_t key = 0;
    choose_from_menu(0, 1, 0, key, choice);
    int chosen = 0;
    for (;;) {
        int kind = read_key_code(key);
        // Leaving here keeps `chosen` at 0, which is handled below as giving up.
        if (kind == 2) break;
        if (kind == 0 && key == ' ' && choose_from_menu(0, 0, 0, key, choice) == kMenuHandled)
            continue;  // a click that moved the bar
        // A blank that the menu did not handle chooses the current item, just as Enter does.
        if (kind == 0 && (key == 13 || key == ' ')) {
            chosen = choice.current_item;
            break;
        }
        choose_from_menu(0, 0, uint8_t(kind == 1), key, choice);
    }
    clear_rows(row, 1);
    if (chosen == 0) {
        // Esc: selection stays off.
        s.second_file_status = 2;
        return;
    }
    if (chosen == 1) {
        // The list and the editor cover the screen; what was there comes back after them.
        push_whole_screen();
        review_variable_list(1, int16_t(row_from_bottom(5) - 1), names, s.variable_count, 1);
        // Cleared first, so that a flag left from an earlier condition cannot pass for acceptance
        // of this one.
        sc.modified = 0;
        compile_selection(s.variable_count, names);
        pop_window();
        if (sc.modified) {
            s.selection_on = 1;
            ask_to_save = 1;
        } else {
            s.second_file_status = 2;
        }
        return;
    }
    char header[80];
    // Selection goes on only if the file opened with 0. `ask_to_save` stays as it was, since this
    // condition is already in a file.
    if (open_aux_file(0, kAuxUnit, row, kAuxSelection, s.second_file_name, header) == 0) {
        s.selection_on = 1;
    } else {
        s.second_file_status = 2;
    }
}

void print_selection_status() {
    auto& s = session_block();
    auto& sc = selection_condition();
    if (s.selection_on) {
        clear_output_line();
        put_output_text(1, 25, "CASE SELECTION CONDITION:");
        // An unmodified condition was loaded, so the name of its file is reported.
        if (!sc.modified) put_output_text(27, 40, s.second_file_name);
        emit_output_line();
        clear_output_line();
        put_output_text(1, 12, sc.mode == 0 ? " Exclude if:" : " Include if:");
        emit_output_line();
        for (int line = 0; line < 2; ++line) {
            clear_output_line();
            // The text has no line breaks; it is cut every 76 characters, as in the editor, so the
            // second line starts at offset 76.
            put_output_text(3, kLineWidth, sc.text + kLineWidth * line);
            emit_output_line();
        }
    }
    const auto& w = weight_state();
    // Weighting does not depend on selection, so it is reported even when selection is off.
    if (w.on) {
        clear_output_line();
        put_output_text(1, 17, "Cases weighted by");
        put_output_text(19, 8, w.name);
        emit_output_line();
    }
}

}  // namespace modlib

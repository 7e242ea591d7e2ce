// Running a menu: the interaction loop from field to field, nested runs with their suspended
// fields and cursors, the key dispatch with the default navigation, and hot keys.
#include <algorithm>

#include "graph/ui/cursor_state.h"
#include "graph/ui/field_context.h"
#include "graph/ui/form_engine.h"
#include "graph/ui/key_source.h"
#include "graph/ui/menu_internal.h"
#include "graph/ui/mouse_poll.h"
#include "graph/ui/text_video.h"
#include "graph/ui/ui_keys.h"

namespace graph_ui {
namespace {

struct Suspended {
    FormMenu* menu = nullptr;
    int index = -1;
};
Suspended g_suspended[kMaxNestedRuns];
int g_depth = 0;  // runs active
SavedCursor g_outermost_cursor;
KeyHook g_program_hook = nullptr;

void call(MenuCallback callback) {
    if (callback) callback();
}

void call_before_edit(FormMenu& m) { m.before_edit ? m.before_edit() : start_edit_display(); }
void call_after_edit(FormMenu& m) { m.after_edit ? m.after_edit() : end_edit_display(); }

bool valid(const FormMenu& m, int index) { return index >= 0 && index < m.field_count; }
bool selectable(const FormMenu& m, int index) { return !(m.fields[index].flags & kFieldProtected); }

int set_target(FormMenu& m, int index) {
    if (index >= 0) m.target = int16_t(index);
    return index;
}

// A field edited whenever it is current: every key goes to the navigation first, then to
// the field, until one of them moves away.
void edit_at_once(FormMenu& m) {
    FormField& f = m.fields[m.current];
    call_before_edit(m);
    f.type->key(kKeyEnd);
    for (;;) {
        uint16_t key = wait_key();
        int taken = dispatch_key(key);
        if (!taken) {
            KeyOfferedScope offered;
            taken = f.type->key(key) != 0;
        }
        if (taken && m.target != m.current) break;
    }
    call_after_edit(m);
}

void wait_on_field(FormMenu& m) {
    FormField& f = m.fields[m.current];
    paint_field_current(m, m.current);
    while (m.target == m.current) {
        if (f.type->wait) f.type->wait();
        else take_hot_key(wait_key());
    }
}

void run_fields(FormMenu& m) {
    if (!valid(m, m.current)) m.current = 0;
    m.target = m.current;
    scroll_to_target(m);
    flush_keys();
    for (;;) {
        set_current_field(&m, m.current);
        call(m.on_enter);
        const FormField& f = m.fields[m.current];
        if ((f.flags2 & kFieldEditAtOnce) && f.type->key && !(f.flags & kFieldNotEditable))
            edit_at_once(m);
        else
            wait_on_field(m);
        call(m.on_leave);
        paint_field(m, m.current);
        scroll_to_target(m);
        if (m.target < 0) return;
        m.current = m.target;
    }
}

int default_navigation(FormMenu& m, int i, uint16_t key) {
    switch (key) {
        case kKeyEsc:
        case kMouseBoth:
            m.target = -1;
            m.result = -1;
            return 1;
        case kKeyEnter:
        case kMouseRight:
            m.target = -1;
            m.result = int16_t(i);
            return 1;
        case kKeyUp: return field_up(m, i) >= 0;
        case kKeyDown: return field_down(m, i) >= 0;
        case kKeyLeft: return field_left(m, i) >= 0;
        case kKeyRight: return field_right(m, i) >= 0;
        case kKeyIns: toggle_insert_mode(); return 0;
        default: return 0;
    }
}

// Follows the up or down links past protected fields.
int linked_field(FormMenu& m, int index, int16_t FormField::*link) {
    if (!valid(m, index)) return -1;
    int j = m.fields[index].*link;
    for (int steps = 0; valid(m, j) && !selectable(m, j) && steps < m.field_count; ++steps)
        j = m.fields[j].*link;
    return valid(m, j) && selectable(m, j) ? set_target(m, j) : -1;
}

// The nearest field on the same line in the direction, past protected fields.
int field_on_line(FormMenu& m, int index, int step) {
    if (!valid(m, index)) return -1;
    for (int j = index + step; valid(m, j) && m.fields[j].line == m.fields[index].line; j += step)
        if (selectable(m, j)) return set_target(m, j);
    return -1;
}

// The visible, selectable field under the cell of a single click, or -1.
int clicked_field(const FormMenu& m, uint16_t key) {
    int column = 0, row = 0;
    if ((key != kMouseLeft && key != kMouseRight) || !last_click_cell(column, row)) return -1;
    for (int j = 0; j < m.field_count; ++j) {
        const FormField& f = m.fields[j];
        if ((f.flags & kFieldVisible) && selectable(m, j) && f.screen_row == row &&
            column >= f.screen_column && column < f.screen_column + std::max<int>(f.display_length, 1))
            return j;
    }
    return -1;
}

// The next field cyclically in the direction that is visible and not protected.
int cyclic_field(FormMenu& m, int index, int step) {
    if (!valid(m, index)) return -1;
    for (int k = 1; k <= m.field_count; ++k) {
        int j = ((index + step * k) % m.field_count + m.field_count) % m.field_count;
        if ((m.fields[j].flags & kFieldVisible) && selectable(m, j)) return set_target(m, j);
    }
    return -1;
}

}  // namespace

int run_menu_loop(FormMenu& m) {
    const bool nested = g_depth > 0;
    if (nested && g_depth > kMaxNestedRuns) return report_menu_error(m, kMenuErrorNoMemory);
    FormMenu* outer = nested && has_current_field() ? &current_menu() : nullptr;
    ++g_depth;
    if (nested) {
        g_suspended[g_depth - 2] = {outer, current_field_index()};
        if (outer) save_cursor(outer->saved_cursor);
    } else {
        save_cursor(g_outermost_cursor);
    }
    hide_cursor();
    if (m.field_count > 0) run_fields(m);
    else m.result = -1;
    --g_depth;
    if (nested) {
        set_current_field(g_suspended[g_depth - 1].menu, g_suspended[g_depth - 1].index);
        if (outer) restore_cursor(outer->saved_cursor);
    } else {
        set_current_field(nullptr, -1);
        restore_cursor(g_outermost_cursor);
    }
    return m.result;
}

int run_open_menu(FormMenu& m, ExtraDrawing extra) {
    FormMenu* outer = g_depth > 0 && has_current_field() ? &current_menu() : nullptr;
    const int outer_index = current_field_index();
    if (outer) paint_field(*outer, outer_index);
    int result = -1;
    if (save_menu_background(m) == 0 && draw_menu(m, extra) == 0) result = run_menu_loop(m);
    restore_menu_background(m);
    if (outer && has_current_field()) {
        const FormField& f = outer->fields[outer_index];
        if ((f.flags2 & kFieldEditAtOnce) && f.type->key) call_before_edit(*outer);
        else paint_field_current(*outer, outer_index);
    }
    return result;
}

int run_menu(FormMenu& m, ExtraDrawing extra) {
    if (open_menu(m) != 0) return -1;
    int result = run_open_menu(m, extra);
    close_menu(m);
    return result;
}

int dispatch_key(uint16_t key) {
    if (!has_current_field()) return 0;
    FormMenu& m = current_menu();
    const int i = current_field_index();
    // A click on another field of the menu makes it the current one, and does no more; a
    // click on the current field is its button's key.
    if (const int clicked = clicked_field(m, key); clicked >= 0 && clicked != i) {
        set_target(m, clicked);
        return 1;
    }
    if (m.key_hook && m.key_hook(m, i, key)) return 1;
    if (g_program_hook && g_program_hook(m, i, key)) return 1;
    return default_navigation(m, i, key);
}

void set_menu_key_hook(KeyHook hook) { g_program_hook = hook; }

void take_hot_key(uint16_t key) {
    if (!has_current_field()) return;
    uint8_t c = key_char(key);
    if (c < 0x20 || c > 0x7E) return;  // letters, digits, punctuation and the blank
    if (c >= 'a' && c <= 'z') c = uint8_t(c - 32);
    FormMenu& m = current_menu();
    const int i = current_field_index();
    for (int k = 1; k <= m.field_count; ++k) {
        int j = (i + k) % m.field_count;
        if (m.fields[j].hot_key != c) continue;
        switch (m.flags & kHotKeyModeMask) {
            case kHotKeyMoves: m.target = int16_t(j); break;
            case kHotKeySelects:
                m.target = -1;
                m.result = int16_t(j);
                break;
            default: break;
        }
        return;
    }
}

int next_field(FormMenu& m, int index) { return cyclic_field(m, index, 1); }
int previous_field(FormMenu& m, int index) { return cyclic_field(m, index, -1); }
int field_up(FormMenu& m, int index) { return linked_field(m, index, &FormField::up); }
int field_down(FormMenu& m, int index) { return linked_field(m, index, &FormField::down); }
int field_left(FormMenu& m, int index) { return field_on_line(m, index, -1); }
int field_right(FormMenu& m, int index) { return field_on_line(m, index, 1); }

int goto_field(FormMenu& m, int index) {
    if (!valid(m, index) || !(m.fields[index].flags & kFieldVisible) || !selectable(m, index))
        return -1;
    return set_target(m, index);
}

}  // namespace graph_ui

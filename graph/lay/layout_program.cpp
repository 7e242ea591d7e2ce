// The screens of the layout editor by state.
#include "graph/lay/layout_program.h"

#include "graph/lay/data_screen.h"
#include "graph/lay/general_screen.h"
#include "graph/lay/label_screen.h"
#include "graph/lay/layout_keys.h"
#include "graph/lay/layout_work.h"
#include "graph/program/program_context.h"
#include "graph/ui/form_engine.h"

namespace graph_lay {
namespace {

void menu_failure(int, int error) { fail_with_state(kStateGeneral, int16_t(kErrorMenuBase + error)); }

// Keys of every menu of the program, after the menu's own hook.
int program_key_hook(graph_ui::FormMenu& m, int f, uint16_t key) {
    switch (key) {
        case kKeyShiftTab: graph_ui::field_left(m, f); return 1;
        case kKeyTab: graph_ui::field_right(m, f); return 1;
        case kKeyPadStar: graph_ui::field_up(m, f); return 1;
        case kKeyPadPlus: graph_ui::field_down(m, f); return 1;
        case kKeyF2: graph_ui::edit_current_field(graph_ui::kKeyEnd); return 1;
        default: return 0;
    }
}

}  // namespace

void run_layout_editor() {
    LayoutWork& w = work();
    graph_ui::set_menu_error_handler(menu_failure);
    graph_ui::set_menu_key_hook(program_key_hook);
    graph_program::use_context_colours(w.context, graph_program::TitleColour::kBrightOnWhiteFrame);
    if (w.start_state == kStateLabels) {
        edit_label_layout();
        finish();
    }
    prepare_general_screen();
    prepare_data_screen();
    for (;;) {
        switch (w.context.state) {
            case kStateGeneral: edit_general_layout(); break;
            case kStateData: edit_data_layout(); break;
            case kStateLabels:
                edit_label_layout();
                finish();
            default: finish();
        }
    }
}

}  // namespace graph_lay

// The process module's start screen: the three procedures, the start panel's function-key
// strip below them, and what becomes of the session's files when the user leaves.
#include <cstring>

#include "host/key_words.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/output/output_device.h"
#include "modlib/core/output/report_text.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/dialogs/selection_screen.h"
#include "modlib/ui/dialogs/title_screens.h"
#include "modlib/ui/screen/file_header_line.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/pointed_items.h"
#include "modlib/ui/screen/key_reader.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/session/output_choice.h"
#include "modlib/ui/session/start_panel.h"
#include "pro/gage/gage_study.h"
#include "pro/letter_menu.h"
#include "pro/module_state.h"
#include "pro/pa_main.h"
#include "pro/sampling/plan_selections.h"
#include "pro/screen_text.h"

namespace process {
namespace {

using namespace modlib;

constexpr int kMenuRow = 5;
constexpr int kPanelRow = 15;
constexpr int kHintRow = 13;
constexpr int kHeaderRow = 18;
constexpr int kBracketColumn = 3;
constexpr int kDataLoaded = 3;
constexpr int kNoDataFile = 1;

const char kFirstDefineInput[] = " First define input file.";

// The procedure under the bar, kept between visits.
uint8_t current_procedure = 1;

LetterMenu& procedure_menu() {
    static LetterMenu menu = [] {
        LetterMenu m;
        m.build(kMenuRow, 2, 6,
                {"s - Sampling plans",
                 "o - prOcess (machine) capability analysis & tolerance intervals",
                 "g - Gage repeatability & reproducibility (precision of measurement)"},
                {1, 2, 3});
        return m;
    }();
    return menu;
}

int data_state() { return session_block().data_file_status > 2 ? kDataLoaded : kNoDataFile; }

void show_summary() {
    show_message_row_text(kStartMessageRow, data_state() == kDataLoaded
                                                ? " select ANALYSIS "
                                                : " select DATA FILE or ANALYSIS ");
}

void show_date_time() {
    char date[8], time[8];
    format_date_time(date, time);
    char stamp[21];
    std::memset(stamp, ' ', sizeof stamp);
    std::memcpy(stamp, date, 8);
    std::memcpy(stamp + 13, time, 8);
    clear_cells(2, 58, 21);
    write_text_at(2, 58, int(sizeof stamp), stamp);
}

// The start panel: drawn only (no key), or acting on an extended key until it ends. The end
// key comes back; a loaded data file's header line is shown under the panel.
uint16_t run_panel(bool with_key, uint16_t key) {
    uint8_t save_request = 0, selection_changed = 0;
    // PgDn acts as F1, except that it never closes an open data file: then it only enters
    // the strip with the bar on F1.
    const bool page_down = with_key && key == host::kScanPgDn &&
                           session_block().data_file_status == kDataLoaded;
    if (page_down) put_start_panel_bar_on_data_file();
    if (with_key && key == host::kScanPgDn) key = host::kScanF1;
    session_key_word() = int16_t(with_key && !page_down ? key : 0);
    run_start_panel(kPanelRow, with_key ? 0 : 1, with_key && !page_down ? 1 : 0, 1,
                    kPanelOffersAll, save_request, selection_changed, process_data_file_work());
    const auto& s = session_block();
    if (s.data_file_status == kDataLoaded)
        show_file_header_line(kHeaderRow, "RAW DATA", s.data_file_name, s.data_file_header);
    return with_key ? start_panel_end_key() : 0;
}

// A new data file or a new selection: what the procedures chose for the old one goes.
void forget_choices() {
    forget_plan_variable();
    forget_gage_choices();
}

void clear_message_row() { clear_cells(kStartMessageRow, 5, 75); }

// Esc: what becomes of the selection condition and the output units.
int leave_screen() {
    auto& s = session_block();
    clear_cells(kMenuRow, kBracketColumn, 1);
    clear_cells(kMenuRow + 1, kBracketColumn, 1);
    if (s.output_device == kOutputDisk || s.output_device == kOutputPrinter) {
        close_unit(kDiskOutputUnit);
        close_unit(kPrinterOutputUnit);
        s.selection_modified = 1;
        s.second_file_status = 2;
    } else if (s.selection_on && s.selection_modified) {
        ask_save_selection();
    }
    s.selection_on = s.second_file_status == 3 ? 1 : 0;
    if (s.selection_on && s.selection_modified) s.second_file_status = 2;
    clear_message_row();
    show_message_row_text(kStartMessageRow, " Wait ...");
    return 1;
}

// A chosen procedure: true when it may start (the capability analysis needs a data file).
bool accept_procedure(int16_t procedure) {
    if (procedure == kProcedureCapability && data_state() != kDataLoaded) {
        beep_times(1);
        show_message_wait_key(int(sizeof kFirstDefineInput - 1), kFirstDefineInput);
        return false;
    }
    open_output_device();
    clear_message_row();
    return true;
}

void draw_screen() {
    clear_screen_and_windows();
    show_page_title(1, 3, 2);
    show_date_time();
}

}  // namespace

int pa_start_screen(int16_t& procedure) {
    auto& s = session_block();
    procedure = 0;
    if (s.second_file_status < 2) s.second_file_status = 2;
    if (s.data_file_status == kDataLoaded) s.data_file_status = 2;
    forget_choices();
    draw_screen();
    LetterMenu& menu = procedure_menu();
    menu.set_current(current_procedure);
    PendingKey pending;
    run_panel(false, 0);
    for (;;) {
        const int chosen = menu.run(pending);
        current_procedure = menu.current();
        show_summary();
        if (chosen != 0) {
            procedure = int16_t(chosen);
            if (accept_procedure(procedure)) return 0;
            procedure = 0;
            continue;
        }
        show_panel_hint(kHintRow, 0);
        show_date_time();
        bracket_menu_item(kMenuRow, kBracketColumn, 1);
        uint16_t key = 0;
        const int kind = read_key_code(key);
        if (kind == 2) return leave_screen();
        if (kind == 1) {
            // A click on an item of the strip enters the strip with the bar there.
            const bool pointed_at_strip = key == kScanPointedItem && !menu.take_pointed_key() &&
                                          point_start_panel_bar(kPanelRow, kPanelOffersAll);
            const bool to_panel = pointed_at_strip || (key >= host::kScanF1 && key <= host::kScanF10) ||
                                  key == host::kScanPgDn;
            if (!to_panel) {
                if (key != kScanPointedItem) pending = PendingKey{true, true, key};
                continue;
            }
            show_panel_hint(kHintRow, 1);
            set_colour_frame();
            draw_horizontal_line(kDoubleLine, kDoubleLine, kDoubleLine, kHintRow, 50, 30);
            set_colour_normal();
            if (key == host::kScanF1 || key == host::kScanF8 || key == host::kScanPgDn) forget_choices();
            const uint16_t end = run_panel(true, key);
            if (end == 27) return leave_screen();
            if (end == 13) {
                procedure = menu.current();
                if (accept_procedure(procedure)) return 0;
                procedure = 0;
                continue;
            }
            if ((end & 0xFF) != 0) {
                uint8_t lower = 0;
                lower_case_char(uint8_t(end & 0xFF), lower);
                pending = PendingKey{true, false, lower};
            }
            if (end >> 8 == kScanPointedItem) pending = PendingKey{true, true, kScanPointedItem};
            continue;
        }
        clear_cells(kMenuRow, kBracketColumn, 1);
        clear_cells(kMenuRow + 1, kBracketColumn, 1);
        if (key == ' ' || key == 13) {
            procedure = menu.current();
            if (accept_procedure(procedure)) return 0;
            procedure = 0;
            continue;
        }
        uint8_t lower = 0;
        lower_case_char(uint8_t(key), lower);
        pending = PendingKey{true, false, lower};
    }
}

}  // namespace process

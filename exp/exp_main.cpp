// The design module's main program: module records, the session, the design start panel
// with its family menu, and the loop over the families' panels.
#include "exp/exp_main.h"

#include <cstring>
#include <string>
#include <vector>

#include "host/key_words.h"
#include "exp/design_dialogs.h"
#include "exp/design_records.h"
#include "exp/design_spec.h"
#include "exp/design_tables.h"
#include "exp/design_work_area.h"
#include "exp/rsm/rsm_spec_panel.h"
#include "exp/rsm/rsm_summary.h"
#include "exp/latin/latin_panel.h"
#include "exp/latin/latin_summary.h"
#include "exp/robust/robust_catalog.h"
#include "exp/robust/robust_family.h"
#include "exp/twolevel/design_summary.h"
#include "exp/twolevel/spec_panel.h"
#include "host/arena.h"
#include "host/far_address.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/ui/graph/graph_output.h"
#include "modlib/core/output/output_device.h"
#include "modlib/core/output/report_headers.h"
#include "modlib/core/output/report_page.h"
#include "modlib/core/output/report_text.h"
#include "modlib/ui/dialogs/title_screens.h"
#include "modlib/ui/screen/key_reader.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/machine_services.h"
#include "modlib/ui/screen/menu_driver.h"
#include "modlib/ui/screen/pointed_items.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/file_header_line.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"
#include "modlib/core/session/module_options.h"
#include "modlib/core/session/module_table.h"
#include "modlib/ui/session/output_choice.h"
#include "modlib/ui/session/session.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/session/start_panel.h"
#include "modlib/stats/text_helpers.h"
#include "modlib/ui/dialogs/selection_screen.h"

namespace design {
namespace {

using namespace modlib;

constexpr uint16_t kModuleOptionsMask = 895;
constexpr int kMenuFirstRow = 6;
constexpr int kMenuRowStep = 2;
constexpr int kMenuColumn = 8;
constexpr int kSummaryRow = 15;
constexpr char kLeavingText[] = " Wait ... ";
constexpr int kNoWorkAreaError = 8;

const char* const kFamilyItems[4] = {
    "k - 2**(K-p) designs (two-level factorial designs)",
    "c - Central composite designs (response surface methods)",
    "l - Latin squares, Greco-Latin squares",
    "t - Taguchi analysis (robust design experiments with orthogonal arrays)",
};

// The family under the bar, kept between visits of the panel.
uint8_t current_family = 1;

int panel_row() { return screen_rows() - 5; }

const std::vector<uint8_t>& family_menu() {
    static const std::vector<uint8_t> d = make_menu_descriptor(
        kMenuFirstRow, kMenuRowStep, {kMenuColumn}, {4},
        std::vector<std::string>(kFamilyItems, kFamilyItems + 4));
    return d;
}

// One step of the family menu for the key: kMenuHandled when the key chose or moved.
int16_t menu_step(uint8_t draw_only, uint8_t extended, uint16_t key) {
    return column_menu_step(family_menu(), 4, current_family, draw_only, extended, key);
}

void show_summary() {
    const bool open = session_block().data_file_status == 3;
    clear_rows(kSummaryRow, 1);
    set_colour_bar();
    if (open) write_text_at(kSummaryRow, kMenuColumn, 17, " select ANALYSIS ");
    else write_text_at(kSummaryRow, kMenuColumn, 35, " select DATA FILE (F1) or ANALYSIS ");
    set_colour_normal();
}

void redraw_menu() {
    menu_step(1, 0, 0);
    show_summary();
    show_panel_hint(panel_row() - 1, 0);
}

// A character typed on the menu or handed back by the start panel: 1 when it chose.
bool menu_letter(uint16_t key) {
    return menu_step(0, 0, key) == kMenuHandled;
}

void clear_panel_rows() { clear_rows(panel_row() - 1, screen_rows() - panel_row() + 1); }

// Leaving the module from the panel: what becomes of a modified selection condition.
void settle_selection() {
    auto& s = session_block();
    const bool to_device = s.output_device == kOutputDisk || s.output_device == kOutputPrinter;
    if (to_device && !output_is_open()) {
        if (s.selection_modified) s.second_file_status = 2;
    } else if (s.selection_on && s.selection_modified) {
        ask_save_selection();
    }
    s.selection_on = s.second_file_status == 3 ? 1 : 0;
    if (s.selection_modified) {
        s.second_file_status = 2;
        s.selection_on = 0;
    }
}

// What the design module plugs into the library.
ModuleDescriptor exp_module_descriptor() {
    ModuleDescriptor d;
    d.module_number = kModuleExp;
    d.option_mask = kModuleOptionsMask;
    d.long_title = "QRX/3: DESIGN AND ANALYSIS OF EXPERIMENTS";
    d.long_title_length = 41;
    d.short_title = " [qrx/3: exper. design]";
    d.lower_title = "qrx/3:  experim.design  ";
    d.upper_title = "QRX/3:  EXPERIM.DESIGN  ";
    return d;
}

// A family's summary after its specification: in analysis mode the analysed variables go
// to the output device first.
template <int (*Summary)()>
int after_variable_list(int16_t& family) {
    if (session_block().output_device != kOutputOff && design_spec().mode == kModeAnalyse)
        print_variable_list_block(family);
    return Summary();
}

}  // namespace

DataFileWork& data_file_work() {
    static DataFileWork work;
    return work;
}

const ModuleProcedure& family_panels(int family) {
    // By family number: letter, specification panel, summary, their help pages.
    static const ModuleProcedure families[5] = {
        {},
        {'k', without_choice<twolevel_spec_panel>, after_variable_list<twolevel_design_summary>, 2,
         3},
        {'c', without_choice<rsm_spec_panel>, after_variable_list<rsm_design_summary>, 4, 5},
        {'l', without_choice<latin_spec_panel>, after_variable_list<latin_square_summary>, 6, 7},
        {'t', without_choice<robust_design_panel>, after_variable_list<robust_design_screen>, 8, 9},
    };
    return families[family >= 1 && family <= 4 ? family : 0];
}

int design_start_panel(int16_t& family) {
    auto& s = session_block();
    s.progress_rows_requested = 13;
    if (s.second_file_status < 2) s.second_file_status = 2;
    if (s.data_file_status == 3) s.data_file_status = 2;
    clear_screen_and_windows();
    show_page_title(1, 3, 2);
    family = 0;
    uint8_t save_request = 0, selection_changed = 0;
    const int row = panel_row();
    run_start_panel(row, 1, 0, 1, kPanelOffersAll, save_request, selection_changed,
                    data_file_work());
    redraw_menu();
    bool chosen = false;
    for (;;) {
        uint16_t key = 0;
        int kind = read_key_code(key);
        if (kind == 2) break;
        if (kind == 0) {
            if (key == 13 || key == ' ' || menu_letter(key)) {
                chosen = true;
                break;
            }
            continue;
        }
        // A click on an item of the strip enters the strip with the bar there.
        const bool pointed_at_strip = key == kScanPointedItem &&
                                      menu_step(0, 1, key) == kMenuKeyNotTaken &&
                                      point_start_panel_bar(row, kPanelOffersAll);
        if (pointed_at_strip || (key >= host::kScanF1 && key <= host::kScanF10) ||
            key == host::kScanPgDn) {
            // PgDn acts as F1, except that it never closes an open data file: then it only
            // enters the strip with the bar on F1.
            const bool page_down = key == host::kScanPgDn && s.data_file_status == 3;
            uint16_t k = key == host::kScanPgDn ? uint16_t(host::kScanF1) : key;
            if (!pointed_at_strip && (k == host::kScanF1 || k == host::kScanF8)) {
                reset_design_spec_defaults();
                design_case_block().independent_count = 0;
            }
            if (page_down) put_start_panel_bar_on_data_file();
            else session_key_word() = int16_t(k);
            const bool enter_only = page_down || pointed_at_strip;
            run_start_panel(row, 0, enter_only ? 0 : 1, 1, kPanelOffersAll, save_request,
                            selection_changed, data_file_work());
            uint16_t end = start_panel_end_key();
            redraw_menu();
            if (end == 27) break;
            if (end >> 8 == kScanPointedItem) menu_step(0, 1, kScanPointedItem);
            if (end == 13 || ((end & 0xFF) != 0 && menu_letter(uint16_t(end & 0xFF)))) {
                chosen = true;
                break;
            }
            continue;
        }
        if (key != kScanPointedItem) menu_step(0, 1, key);
    }
    if (chosen) {
        family = current_family;
        open_output_device();
        clear_panel_rows();
        if (s.output_device != kOutputOff) show_output_wait_box(row, 3, s.output_device);
        s.selection_modified = 0;
        return 0;
    }
    settle_selection();
    clear_panel_rows();
    set_colour_bar();
    write_text_at(row, 3, int(sizeof kLeavingText - 1), kLeavingText);
    set_colour_normal();
    return 1;
}

void print_variable_list_block(int16_t family) {
    auto& s = session_block();
    if (!output_is_open() || s.report_style == kStyleBrief || design_spec().mode == kModeGenerate)
        return;
    print_data_file_line();
    // The analysed variables: the first list as the panel stored it at the start of the
    // design work area, then the dependent and the blocking variable.
    std::vector<int16_t> numbers;
    const DesignWorkArea* area = design_work();
    const int16_t count = design_case_block().independent_count;
    for (int i = 0; area && i < count && i < kListOneEntries; ++i) numbers.push_back(area->list1[i]);
    const auto& spec = design_spec();
    if (family == kFamilyTwoLevel || family == kFamilyResponseSurface || family == kFamilyLatin) {
        if (spec.dependent > 0) numbers.push_back(spec.dependent);
        if (family != kFamilyLatin && spec.blocking > 0) numbers.push_back(spec.blocking);
    }
    // The robust design's response variables: its second list.
    if (family == kFamilyRobust && area)
        for (int i = 0; i < robust_request().dependents && i < kListTwoEntries; ++i) numbers.push_back(area->list2[i]);
    auto& work = data_file_work();
    static char names[kMaxVariables][8];
    std::memcpy(names, work.names, sizeof names);
    for (int16_t v : numbers)
        if (v >= 1 && v <= kMaxVariables) squeeze_name(names[v - 1]);
    VariableListSource source;
    source.count = int16_t(numbers.size());
    source.numbers = numbers.data();
    source.slots = s.variable_count;
    source.names = names;
    source.missing_codes = work.missing;
    source.value_size = file_layout().value_size;
    emit_output_line();
    put_output_text(1, 39, "VARIABLE  LIST and missing data values:");
    emit_output_line();
    emit_output_line();
    print_variable_list(source);
    emit_output_line();
    print_selection_status();
    emit_output_line();
}

void exp_main() {
    // The window stack's save buffer at the top of the module work array.
    uint8_t* work = module_work_array();
    if (work) init_window_stack(host::far_address_of(work + kWindowStackOffset + kWindowStackBytes));
    help_context() = 2;
    auto& names = orthogonal_array_catalog().names;
    std::memcpy(names[5], "L'16", 4);
    std::memcpy(names[10], "L'32", 4);
    start_module(exp_module_descriptor());
    // The design work area is placed with the session, while the data segment has room for it.
    if (!design_work()) show_system_error(kNoWorkAreaError);

    for (;;) {
        help_context() = 1;
        int16_t family = 0;
        if (design_start_panel(family) == 1) break;
        if (family >= 1 && family <= 4) run_module_procedure(family_panels(family), family);
    }
    end_session(kModuleExp);
}

}  // namespace design

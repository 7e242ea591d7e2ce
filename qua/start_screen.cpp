// The start screen: the procedure menu, the data-file panel under it, and the sub-menus of
// the chart types.
#include "qua/start_screen.h"

#include <cstring>
#include <string>
#include <vector>

#include "host/key_words.h"
#include "modlib/core/session/module_options.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/dialogs/selection_screen.h"
#include "modlib/ui/dialogs/title_screens.h"
#include "modlib/ui/screen/file_header_line.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/key_reader.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/menu_driver.h"
#include "modlib/ui/screen/pointed_items.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"
#include "modlib/ui/session/output_choice.h"
#include "modlib/ui/session/start_panel.h"
#include "qua/qc_main.h"
#include "qua/shewhart/chart_kinds.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/sample_statistics.h"

namespace qua {
namespace {

using namespace modlib;

constexpr int kMenuFirstRow = 5;
constexpr int kMenuColumn = 6;
constexpr int kItems = 6;
constexpr int kMessageRow = 12;
constexpr int kSummaryRow = 14;

const char* const kProcedureItems[kItems] = {
    "v - for Variables; X chart (averages) & variability chart (R, S, S\xFD)",
    "a - for Attributes; Counts & rates charts (C, U, Np, P charts)",
    "h - Hotelling's T\xFD chart (multiple variables)",
    "m - Moving average charts (CUSUM, MA, EWMA)",
    "r - Regression control charts",
    "p - Pareto analysis",
};

// The procedure under the bar, kept between visits of the screen.
uint8_t current_procedure = 1;

int panel_row() { return screen_rows() - 5; }

const std::vector<uint8_t>& procedure_menu() {
    static const std::vector<uint8_t> d = make_menu_descriptor(
        kMenuFirstRow, 1, {kMenuColumn}, {kItems},
        std::vector<std::string>(kProcedureItems, kProcedureItems + kItems));
    return d;
}

int16_t menu_step(uint8_t draw_only, uint8_t extended, uint16_t key) {
    static const uint8_t grid[kItems] = {1, 2, 3, 4, 5, 6};
    MenuState menu;
    menu.descriptor = procedure_menu().data();
    menu.grid = grid;
    menu.grid_rows = kItems;
    menu.grid_columns = 1;
    menu.row = current_procedure;
    menu.current_item = current_procedure;
    const int16_t result = choose_from_menu(0, draw_only, extended, key, menu);
    current_procedure = menu.current_item;
    return result;
}

bool data_file_open() { return session_block().data_file_status > 2; }

void write_at(int row, int column, const char* text) {
    write_text_at(row, column, int(std::strlen(text)), text);
}

void show_labels() {
    set_colour_bar();
    write_at(kMenuFirstRow - 1, 3, " select ANALYSIS ");
    write_at(panel_row() - 3, 3, " select DATA FILE ");
    set_colour_normal();
    clear_rows(kSummaryRow, 1);
    if (!data_file_open()) write_at(kSummaryRow, kMenuColumn, "No data file open: F1 chooses one");
}

void redraw_menu() {
    menu_step(1, 0, 0);
    show_labels();
    show_panel_hint(panel_row() - 1, 0);
}

bool menu_letter(uint16_t key) {
    uint8_t lower = 0;
    lower_case_char(uint8_t(key), lower);
    return menu_step(0, 0, lower) == kMenuHandled;
}

// After a new data file or case selection the chart choices are forgotten.
void forget_chart_choices() {
    ChartOptions& o = chart_options();
    o.sigma_standard = 0;
    o.measurement_selected = 0;
    o.dispersion_selected = 0;
    o.size_selected = 0;
    case_tally().code_list_count = 0;
    sample_code_table().code_count = 0;
}

void show_header_if_opened(int changed) {
    const auto& s = session_block();
    if (changed && data_file_open())
        show_file_header_line(panel_row() + 3, "RAW DATA", s.data_file_name,
                              chart_data_file().header);
}

// A sub-menu of chart types in a framed box.
struct ChartMenu {
    int row, column, width, height;
    const char* title;
    std::vector<std::string> items;
};

int run_chart_menu(const ChartMenu& m, int16_t& chart_kind) {
    chart_kind = 0;
    push_window(m.row, m.column, m.width, m.height);
    set_colour_frame();
    draw_frame(m.row, m.column, m.width, m.height, 1);
    set_colour_bar();
    write_at(m.row + 1, m.column + 4, m.title);
    set_colour_normal();
    const int n = int(m.items.size());
    const std::vector<uint8_t> descriptor =
        make_menu_descriptor(m.row + 2, 1, {m.column + 3}, {n}, m.items);
    std::vector<uint8_t> grid(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i) grid[size_t(i)] = uint8_t(i + 1);
    MenuState menu;
    menu.descriptor = descriptor.data();
    menu.grid = grid.data();
    menu.grid_rows = n;
    menu.grid_columns = 1;
    menu.row = 1;
    menu.current_item = 1;
    uint16_t key = 0;
    choose_from_menu(0, 1, 0, key, menu);
    for (;;) {
        key = 0;
        const int kind = read_key_code(key);
        if (kind == 2) {
            pop_window();
            return 1;
        }
        if (kind == 1) {
            choose_from_menu(0, 0, 1, key, menu);
            continue;
        }
        int code = 0;
        if (key == 13 || key == ' ') {
            code = menu.current_item;
        } else {
            uint8_t lower = 0;
            lower_case_char(uint8_t(key), lower);
            key = lower;
            if (choose_from_menu(0, 0, 0, key, menu) == kMenuHandled) code = menu.current_item;
        }
        if (code >= 1 && code <= n) {
            pop_window();
            chart_kind = int16_t(code);
            return 0;
        }
    }
}

// The chart type of a procedure that has one: 0 chosen (or none needed), 1 Esc.
int choose_chart_kind(int16_t procedure, int16_t& chart_kind) {
    switch (procedure) {
    case kProcedureVariables: return choose_variability_chart(chart_kind);
    case kProcedureAttributes: return choose_attribute_chart(chart_kind);
    case kProcedureMovingAverage: return choose_moving_average_chart(chart_kind);
    default: return 0;
    }
}

// A procedure was picked: its chart type, then the output device. 0 to run it, 1 to stay.
int take_procedure(int16_t& procedure, int16_t& chart_kind) {
    auto& s = session_block();
    if (!data_file_open()) {
        static const char kNoFile[] = " First define input file.";
        beep_times(1);
        show_message_wait_key(int(sizeof kNoFile) - 1, kNoFile);
        return 1;
    }
    procedure = current_procedure;
    redraw_choice_letters(procedure);
    const bool has_kinds = procedure == kProcedureVariables ||
                           procedure == kProcedureAttributes ||
                           procedure == kProcedureMovingAverage;
    if (choose_chart_kind(procedure, chart_kind) != 0) {
        redraw_menu();
        return 1;
    }
    if (has_kinds) reset_chart_options();
    open_output_device();
    if (s.output_device != kOutputOff) show_output_wait_box(panel_row(), 3, s.output_device);
    return 0;
}

}  // namespace

int choose_variability_chart(int16_t& chart_kind) {
    static const ChartMenu m{4, 5, 39, 6, "Plot x-chart (averages) and:",
                             {"r - R chart (ranges)", "s - S chart (standard deviations)",
                              "v - S\xFD chart (Variances)"}};
    return run_chart_menu(m, chart_kind);
}

int choose_attribute_chart(int16_t& chart_kind) {
    static const ChartMenu m{4, 5, 40, 7, "Select chart: ",
                             {"c - C chart (Poisson frequencies)", "u - U chart (rates)",
                              "n - Np chart (binomial counts)", "p - P chart (binomial proportions)"}};
    return run_chart_menu(m, chart_kind);
}

int choose_moving_average_chart(int16_t& chart_kind) {
    static const ChartMenu m{8, 5, 60, 6, "Select chart:",
                             {"c - CUSUM chart (cumulative sum)", "m - MA chart (moving average)",
                              "e - EWMA chart (exponentially weighted moving average)"}};
    return run_chart_menu(m, chart_kind);
}

void redraw_choice_letters(int16_t procedure) {
    set_colour_normal();
    for (int item = 1; item <= kItems; ++item)
        if (item != procedure)
            write_char_at(4 + item, kMenuColumn, uint8_t(chart_procedure(item).letter));
}

int qc_start_screen(int16_t& procedure, int16_t& chart_kind) {
    auto& s = session_block();
    session_key_word() = 0;
    help_context() = 1;
    chart_message_row() = kMessageRow;
    s.progress_rows_requested = 13;
    if (s.second_file_status < 2) s.second_file_status = 2;
    if (s.data_file_status == 3) s.data_file_status = 2;
    ChartOptions& o = chart_options();
    case_tally().code_list_count = 0;
    o.measurement_selected = 0;
    o.dispersion_selected = 0;
    o.size_selected = 0;
    o.hotelling_standards = 1;
    sample_code_table().code_count = 0;

    clear_screen_and_windows();
    show_page_title(1, 3, 2);
    procedure = 0;
    uint8_t save_request = 0, selection_changed = 0;
    const int row = panel_row();
    show_header_if_opened(run_start_panel(row, 1, 0, 1, kPanelOffersAll, save_request,
                                          selection_changed, chart_data_file()));
    redraw_menu();
    for (;;) {
        bracket_menu_item(kMenuFirstRow, 1, 2);
        uint16_t key = 0;
        const int kind = read_key_code(key);
        mark_menu_item(kMenuFirstRow, 1, 2);
        if (kind == 2) break;
        bool chosen = false;
        // A click on an item of the strip enters the strip with the bar there.
        const bool pointed_at_strip = kind == 1 && key == kScanPointedItem &&
                                      menu_step(0, 1, key) == kMenuKeyNotTaken &&
                                      point_start_panel_bar(row, kPanelOffersAll);
        if (kind == 0) {
            chosen = key == 13 || key == ' ' || menu_letter(key);
        } else if (pointed_at_strip || (key >= host::kScanF1 && key <= host::kScanF10) ||
                   key == host::kScanPgDn) {
            // PgDn acts as F1, except that it never closes an open data file: then it only
            // enters the strip with the bar on F1.
            const bool page_down = key == host::kScanPgDn && data_file_open();
            const uint16_t k = key == host::kScanPgDn ? uint16_t(host::kScanF1) : key;
            if (!pointed_at_strip && !page_down && (k == host::kScanF1 || k == host::kScanF8))
                forget_chart_choices();
            if (page_down) put_start_panel_bar_on_data_file();
            else session_key_word() = int16_t(k);
            const bool enter_only = page_down || pointed_at_strip;
            show_header_if_opened(run_start_panel(row, 0, enter_only ? 0 : 1, 1, kPanelOffersAll,
                                                  save_request, selection_changed,
                                                  chart_data_file()));
            const uint16_t end = start_panel_end_key();
            redraw_menu();
            if (end == 27) break;
            if (end >> 8 == kScanPointedItem) menu_step(0, 1, kScanPointedItem);
            chosen = end == 13 || ((end & 0xFF) != 0 && menu_letter(uint16_t(end & 0xFF)));
        } else if (key != kScanPointedItem) {
            menu_step(0, 1, key);
        }
        if (chosen && take_procedure(procedure, chart_kind) == 0) return 0;
    }
    if (s.selection_on && s.selection_modified) ask_save_selection();
    set_colour_bar();
    write_at(kMessageRow, kMenuColumn, " Wait ... ");
    set_colour_normal();
    return 1;
}

}  // namespace qua

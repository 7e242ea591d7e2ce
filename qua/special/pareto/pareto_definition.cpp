// The Pareto analysis's definition screen: the kind of data, the variable, the category
// codes of raw data, and the tabulation that Enter starts.
#include <cstring>
#include <string>
#include <vector>

#include "modlib/core/output/report_text.h"
#include "modlib/stats/text_helpers.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/menu_driver.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/screen_numbers.h"
#include "modlib/ui/screen/text_screen.h"
#include "qua/shewhart/chart_codes.h"
#include "qua/shewhart/chart_kinds.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/dialog_frame.h"
#include "qua/shewhart/sample_statistics.h"
#include "qua/special/pareto/pareto_screens.h"
#include "qua/special/pareto/pareto_tally.h"

namespace qua {
namespace {

// Runs the definition screen as a loop in which every pass rebuilds the menu, redraws the flagged
// fields, derives a state from the options and waits for a menu action. The choices themselves
// live in the shared chart options, sample statistics and code table; the static screen object
// keeps only the redraw flags and the menu. Actions change the shared data and raise flags, and
// the next pass shows the result. The start action runs the tabulation, whose outcome either ends
// the loop or brings the whole page back.
constexpr int kMessageRow = 11;
constexpr int kItemInput = 1;
constexpr int kItemVariable = 2;
constexpr int kItemCodes = 3;

// The fields redrawn on the next pass.
struct DefinitionScreen {
    bool input = true, variable = true, codes = true;
    // Owns the bytes that menu.descriptor points to, so it has to live as long as the menu state.
    std::vector<uint8_t> descriptor;
    uint8_t grid[3] = {1, 2, 3};
    modlib::MenuState menu;
};

DefinitionScreen& screen() {
    static DefinitionScreen s;
    return s;
}

bool raw_data() { return chart_options().pareto_input == kRawInput; }
bool variable_chosen() { return chart_options().measurement_selected > 0; }
int16_t code_count() { return sample_code_table().code_count; }

void flag_all() {
    DefinitionScreen& s = screen();
    s.input = s.variable = s.codes = true;
}

void full_display() {
    dialog::draw_page(13, "Defining Categories for Pareto Analysis");
    flag_all();
}

void build_menu() {
    DefinitionScreen& s = screen();
    const bool raw = raw_data();
    s.descriptor = modlib::make_menu_descriptor(
        5, 2, {6}, {3},
        {"i - Input data:", "v - Variable:", raw ? "c - Codes (uniquely identifying each category):" : ""});
    // Aggregated data has no codes: the third prompt is empty and its grid cell 0, which leaves no
    // codes item to choose.
    s.grid[2] = raw ? kItemCodes : 0;
    s.menu.descriptor = s.descriptor.data();
    s.menu.grid = s.grid;
    s.menu.grid_rows = 3;
    s.menu.grid_columns = 1;
}

void draw_fields() {
    DefinitionScreen& s = screen();
    if (s.input) {
        modlib::clear_cells(5, 23, 57);
        modlib::write_field_text(5, 23, raw_data() ? "raw data (needs tabulation)"
                                           : "Aggregated data (one data point per class/category)");
        s.input = false;
    }
    if (s.variable) {
        modlib::clear_cells(7, 21, 10);
        char name[8];
        // The eight characters carry no terminator, which is why the name is written with an
        // explicit length.
        std::memcpy(name, variable_name(sample_statistics().measurement_variable), 8);
        modlib::squeeze_name(name);
        if (variable_chosen()) {
            modlib::set_colour_field();
            modlib::write_text_at(7, 21, 8, name);
            modlib::set_colour_normal();
        } else {
            modlib::write_field_text(7, 21, "NONE");
        }
        s.variable = false;
    }
    if (s.codes) {
        // Cleared for aggregated data as well, so that a count shown for raw data disappears after
        // a switch.
        modlib::clear_cells(9, 55, 25);
        if (raw_data()) {
            if (code_count() == 0) {
                modlib::write_field_text(9, 55, "NONE");
            } else {
                const std::string text = std::to_string(code_count()) + " categories specified";
                modlib::write_field_text(9, 55, text.c_str());
            }
        }
        s.codes = false;
    }
}

// 1 no variable, 2 raw data without codes, 3 complete.
int definition_state() {
    // The state picks the hint in the main loop, and only 3 tells the menu that the definition is
    // complete. Aggregated data with a variable is complete at once, whatever the code count.
    if (!variable_chosen()) return 1;
    return raw_data() && code_count() == 0 ? 2 : 3;
}

void choose_variable() {
    ChartOptions& o = chart_options();
    SampleStatistics& s = sample_statistics();
    screen().variable = true;
    modlib::clear_cells(7, 21, 30);
    // Deselected before the question is asked, so leaving the entry without an answer leaves no
    // variable chosen. The old number stays in the statistics and is the entry's starting value.
    o.measurement_selected = 0;
    int16_t v = s.measurement_variable;
    if (dialog::enter_variable_number(7, 21, v, 0, 0) != 0) return;
    s.measurement_variable = v;
    o.measurement_selected = 1;
    if (!raw_data()) return;
    // The codes belong to the values of one variable, so an entry for raw data discards them, even
    // when the same number is entered again. The menu then moves on to the codes, the next thing
    // needed.
    sample_code_table().code_count = 0;
    screen().codes = true;
    screen().menu.current_item = kItemCodes;
    screen().menu.row = kItemCodes;
}

void enter_codes() {
    // The limit is the same number of categories that the ranked table can hold.
    enter_chart_codes(sample_statistics().measurement_variable, kParetoCategories);
}

// After the tabulation: 0 to show the results, 1 to end the procedure (the data file could
// not be read), 2 to stay on the screen (its message shown).
int tabulation_outcome() {
    modlib::mark_menu_item(5, 1, 2);
    dialog::show_computing();
    int16_t warning = 0, error = 0;
    tabulate_pareto_categories(warning, error);
    // Checked first, because a failed read ends the procedure instead of returning to the screen;
    // no message is shown here.
    if (error == kParetoReadFailed) return 1;
    static const char* const kErrors[3] = {" Zero variance; all values are the same.",
                                           " Less than two valid cases.",
                                           " Mean value/no. defects less than 0 (must be >0)."};
    if (error >= 1 && error <= 3) {
        dialog::refuse(kErrors[error - 1]);
        return 2;
    }
    // Unlike the errors, warnings do not stop the analysis: after the message the outcome is still
    // 0 and the results follow.
    if (warning == kParetoTooMany) dialog::refuse(" Too many categories; will analyze first 500 only.");
    if (warning == kParetoNegative)
        dialog::refuse(" Some categories with values < 0; categories were ignored).");
    return 0;
}

}  // namespace

int define_pareto_categories() {
    ChartOptions& o = chart_options();
    // Starting with aggregated data drops codes left in the shared table; with raw data they are
    // kept and can be used again.
    if (o.pareto_input == kSummaryInput) sample_code_table().code_count = 0;
    chart_message_row() = kMessageRow;
    DefinitionScreen& s = screen();
    s.menu.current_item = kItemVariable;
    s.menu.row = kItemVariable;
    s.menu.column = 1;
    modlib::clear_output_line();
    full_display();
    for (;;) {
        // Set again on every pass because the row is shared: the results screen sets its own.
        chart_message_row() = kMessageRow;
        // A change of the input kind also changes the menu's third line, so the whole body is
        // wiped and all fields are redrawn, not just the first.
        if (s.input) {
            flag_all();
            for (int row = 4; row <= 10; ++row) modlib::clear_cells(row, 2, 78);
        }
        build_menu();
        draw_fields();
        const int state = definition_state();
        static const char* const kHints[3] = {dialog::kHintVariables, dialog::kHintCodes,
                                              dialog::kHintReady};
        dialog::show_state_hint(kHints[state - 1]);
        const int action = dialog::menu_action(s.menu, state == 3);
        dialog::show_state_hint("");
        if (action == dialog::kLeave) return 1;
        if (action == dialog::kGo) {
            const int outcome = tabulation_outcome();
            // Outcomes 0 and 1 have the same meaning for the caller, so they are passed on
            // unchanged.
            if (outcome != 2) return outcome;
            full_display();
            continue;
        }
        if (action == kItemInput) {
            // Switches between the two kinds: 1 % 2 + 1 = 2 and 2 % 2 + 1 = 1.
            o.pareto_input = int16_t(o.pareto_input % 2 + 1);
            s.input = true;
        } else if (action == kItemVariable) {
            choose_variable();
        } else if (action == kItemCodes && raw_data()) {
            // Codes are entered for a particular variable, so one must be chosen first.
            if (!variable_chosen()) {
                dialog::refuse(" First select variable. ");
                continue;
            }
            enter_codes();
            full_display();
        }
    }
}

}  // namespace qua

// The definition dialog of the variable charts (and of the moving-average charts): raw
// observations with their sample codes, or one case per sample with its mean, spread and
// size; it ends in the data reduction.
#include <cstring>
#include <string>
#include <vector>

#include "modlib/core/session/session_block.h"
#include "modlib/ui/dialogs/sample_codes.h"
#include "modlib/ui/screen/menu_driver.h"
#include "modlib/ui/screen/screen_numbers.h"
#include "modlib/ui/screen/text_screen.h"
#include "qua/shewhart/chart_codes.h"
#include "qua/shewhart/chart_kinds.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/definition_dialogs.h"
#include "qua/shewhart/dialog_frame.h"
#include "qua/shewhart/reduction_messages.h"
#include "qua/shewhart/sample_reduction.h"
#include "qua/shewhart/sample_statistics.h"

namespace qua {
namespace {

using dialog::show_name_or_none;

// Runs a menu dialog that collects which variables hold the data of a control chart and then hands
// them to the reduction. define_variable_chart loops: next_action redraws the page and returns a
// menu item, act changes a selection, and the go action calls reduce, which either ends the dialog
// or sends the user back to it. The selections live in the shared chart options, sample
// statistics, case tally and sample-code table, so they outlast the dialog object, which itself
// keeps just the menu and the bar position. Raw and summary input use the same menu rows and some
// of the same fields, with different meanings.
constexpr int kPageRows = 13;
constexpr int kMessageRow = 12;
constexpr int kMenuRow = 5;
constexpr int kMenuColumn = 6;
constexpr int kNameColumn = 53;
// Item codes equal the row of the item in the one-column menu. The last item picks the sample
// codes for raw input and the variable with the sample sizes for summary input; the dispersion
// item exists for summary input alone.
constexpr int16_t kItemInput = 1, kItemVariables = 3, kItemDispersion = 4, kItemLast = 5;

constexpr char kNeedMeasurements[] = " Select variable with measurements (observations). ";

// The length of this text also fixes where the variable name is drawn and typed, through
// dispersion_column, so a new wording moves the field with it. Kinds other than R and S fall to
// the variances.
const char* dispersion_item(int16_t kind) {
    switch (kind) {
    case kRChart: return "s - variable with Sample ranges:";
    case kSChart: return "s - variable with Standard deviations:";
    default: return "s - variable with Sample variances:";
    }
}

// Fills the middle of the sentence that draw_fields builds, so each text carries its own trailing
// comma and space.
const char* dispersion_words(int16_t kind) {
    switch (kind) {
    case kRChart: return "ranges, ";
    case kSChart: return "standard deviations, ";
    default: return "variances, ";
    }
}

const char* title_of(int16_t procedure, int16_t kind) {
    if (procedure != kProcedureMovingAverage) return "Defining Variables for Variable Control Chart";
    switch (kind) {
    case kCusumChart: return "Defining Variables for Cumulative Sum Chart";
    case kMaChart: return "Defining Variables for Moving Average Chart";
    default: return "Defining Variables for EWMA Control Chart";
    }
}

// The codes of raw input as the code window gave them: a summary reduction puts case
// numbers into the sample-code table, so that raw input takes its codes from here again.
int16_t (&raw_codes())[modlib::kCodeListRoom] {
    // Being static, the copy outlives one run of the dialog, and reduce can still restore from it
    // when the dialog is opened again without a new entry of codes.
    static int16_t codes[modlib::kCodeListRoom] = {};
    return codes;
}


bool raw_input() { return chart_options().sample_input == kRawInput; }

class VariableDialog {
public:
    // The moving-average procedures have chart kinds of their own that name no dispersion, so
    // their summary input is described with standard deviations. The bar starts on the variables,
    // not on the input toggle above them.
    VariableDialog(int16_t procedure, int16_t chart_kind)
        : procedure_(procedure), chart_kind_(chart_kind),
          dispersion_kind_(procedure == kProcedureMovingAverage ? kSChart : chart_kind) {
        place_bar(kItemVariables);
    }

    // One pass: the page, the menu and the fields; the action the user picked.
    int next_action() {
        // The page comes first because the fields are written onto it; the menu is assembled anew
        // in each pass because its texts and selectable rows depend on the kind of input.
        dialog::draw_page(kPageRows, title_of(procedure_, chart_kind_));
        build_menu();
        draw_fields();
        const int s = state();
        // The hint names the next thing to do: go on in state 3, enter the codes in state 2, and
        // in state 1 choose variables, with a different text for each kind of input.
        dialog::show_state_hint(s == 3   ? dialog::kHintReady
                                : s == 2 ? dialog::kHintCodes
                                         : raw_input() ? dialog::kHintVariables
                                                       : dialog::kHintVariablesOnly);
        return dialog::menu_action(menu_, s == 3);
    }

    void act(int item) {
        if (item == kItemInput) {
            ChartOptions& o = chart_options();
            // Just the input flag is toggled; variables and counts chosen so far stay as they are,
            // and the next pass draws them under the other reading.
            o.sample_input = raw_input() ? kSummaryInput : kRawInput;
            return;
        }
        if (raw_input()) {
            if (item == kItemVariables) choose_raw_variables();
            else if (item == kItemLast) choose_codes();
            return;
        }
        choose_summary_variable(item);
    }

private:
    // Code and row can be set from one number because the grid has a single column in which item n
    // stands in row n.
    void place_bar(int16_t item) {
        menu_.current_item = uint8_t(item);
        menu_.row = item;
        menu_.column = 1;
    }

    void build_menu() {
        std::vector<std::string> items;
        if (raw_input()) {
            items = {"i - Input data:", "", "v - Variables:", "",
                     "c - Codes (uniquely identifying each sample):"};
            // A 0 marks a row without an item: rows 2 and 4 are blank lines for raw input, while
            // summary input uses row 4 for the dispersion.
            const uint8_t g[5] = {1, 0, 3, 0, 5};
            std::memcpy(grid_, g, sizeof grid_);
        } else {
            items = {"i - Input data:", "", "v - Variable containing sample means:",
                     dispersion_item(dispersion_kind_), "c - variable with sample sizes (Counts):"};
            const uint8_t g[5] = {1, 0, 3, 4, 5};
            std::memcpy(grid_, g, sizeof grid_);
        }
        // The bar may rest on a row that this kind of input leaves empty. With current_item 4 and
        // raw input, grid_[3] is 0 and the bar goes to item 3. The index needs current_item to lie
        // within 1 to 5.
        if (grid_[menu_.current_item - 1] == 0) place_bar(kItemVariables);
        descriptor_ = modlib::make_menu_descriptor(kMenuRow, 1, {kMenuColumn}, {5}, items);
        // The menu state holds plain pointers into this object's vector and array. Assigning
        // descriptor_ can move its buffer, so the pointer is set again after each rebuild.
        menu_.descriptor = descriptor_.data();
        menu_.grid = grid_;
        menu_.grid_rows = 5;
        menu_.grid_columns = 1;
    }

    // The field begins 7 columns after the number of the column where the item text ends. The text
    // for ranges has 32 characters, so the column is 6 + 32 + 7 = 45; standard deviations give 51
    // and variances 48.
    int dispersion_column() const {
        return kMenuColumn + int(std::strlen(dispersion_item(dispersion_kind_))) + 7;
    }

    void draw_fields() const {
        const ChartOptions& o = chart_options();
        const SampleStatistics& s = sample_statistics();
        const CaseTally& t = case_tally();
        if (raw_input()) {
            modlib::write_at(kMenuRow, 23, "raw data");
            modlib::write_at(7, 23, "measurements (observations):");
            modlib::write_at(8, 17, "sample identifiers (code numbers):");
            // For raw input code_list_count tells whether the variable with the sample codes is
            // chosen; in the summary branch below the same count stands for the variable with the
            // means.
            show_name_or_none(7, kNameColumn, o.measurement_selected > 0, s.measurement_variable);
            show_name_or_none(8, kNameColumn, t.code_list_count > 0, s.code_variable);
            const int16_t n = sample_code_table().code_count;
            if (n > 0) {
                modlib::set_colour_field();
                modlib::show_integer(9, kNameColumn, n, 4);
                modlib::set_colour_normal();
                modlib::write_at(9, kNameColumn + 4, " samples specified");
            } else {
                show_name_or_none(9, kNameColumn, false, 0);
            }
            return;
        }
        const std::string form = std::string("sample means, ") + dispersion_words(dispersion_kind_) +
                                 "and sample sizes";
        modlib::write_at(kMenuRow, 23, form.c_str());
        show_name_or_none(7, 45, t.code_list_count > 0, s.measurement_variable);
        show_name_or_none(8, dispersion_column(), o.dispersion_selected > 0, s.dispersion_variable);
        show_name_or_none(9, 48, o.size_selected > 0, s.size_variable);
    }

    // Gives 1 while a variable is lacking, 2 when raw input has its variables but no sample codes
    // yet, and 3 when the reduction can start. Summary input needs no codes and goes from 1
    // straight to 3.
    static int state() {
        const ChartOptions& o = chart_options();
        const bool first = case_tally().code_list_count > 0;
        if (raw_input()) {
            if (!(o.measurement_selected > 0 && first)) return 1;
            return sample_code_table().code_count > 0 ? 3 : 2;
        }
        return first && o.dispersion_selected > 0 && o.size_selected > 0 ? 3 : 1;
    }

    void choose_raw_variables() {
        dialog::TwoVariables t{{"VAR WITH MEASUREMENTS:", "SAMPLE INDICATORS VAR:"},
                               {kNeedMeasurements, dialog::kNeedCodes}};
        const int rc = dialog::choose_two_variables(t);
        // The counts are stored whatever the outcome, since they decide what is shown as chosen;
        // the variable numbers are taken over only when the choice ended with 0.
        chart_options().measurement_selected = t.counts[0];
        case_tally().code_list_count = t.counts[1];
        if (rc != 0) return;
        sample_statistics().measurement_variable = t.variables[0];
        sample_statistics().code_variable = t.variables[1];
        // With both variables known, the codes are the next step for raw input.
        place_bar(kItemLast);
    }

    void choose_codes() {
        const ChartOptions& o = chart_options();
        SampleCodeTable& table = sample_code_table();
        // The codes are entered for a particular code variable, so both variables must be chosen
        // first.
        if (!(o.measurement_selected > 0 && case_tally().code_list_count > 0)) {
            dialog::refuse(dialog::kFirstVariables);
            return;
        }
        if (enter_chart_codes(sample_statistics().code_variable, modlib::kCodeListRoom) == 1)
            return;
        // The copy is renewed after an accepted entry. Its room is the same kCodeListRoom that was
        // passed as the limit of the entry, which keeps code_count within the array.
        std::memcpy(raw_codes(), table.codes, sizeof(int16_t) * size_t(table.code_count));
    }

    void choose_summary_variable(int item) {
        ChartOptions& o = chart_options();
        SampleStatistics& s = sample_statistics();
        CaseTally& t = case_tally();
        // An unchosen role's variable counts as 0.
        const int16_t means = t.code_list_count > 0 ? s.measurement_variable : 0;
        const int16_t spread = o.dispersion_selected > 0 ? s.dispersion_variable : 0;
        const int16_t sizes = o.size_selected > 0 ? s.size_variable : 0;
        if (item == kItemVariables) {
            int16_t v = means;
            if (dialog::enter_variable_number(7, 45, v, spread, sizes) != 0) return;
            s.measurement_variable = v;
            t.code_list_count = 1;
        } else if (item == kItemDispersion) {
            int16_t v = spread;
            if (dialog::enter_variable_number(8, dispersion_column(), v, means, sizes) != 0) return;
            s.dispersion_variable = v;
            o.dispersion_selected = 1;
        } else if (item == kItemLast) {
            int16_t v = sizes;
            if (dialog::enter_variable_number(9, 48, v, means, spread) != 0) return;
            s.size_variable = v;
            o.size_selected = 1;
        }
        // The bar moves to the first role still without a variable, in the order means,
        // dispersion, sizes. With means and sizes chosen it goes to the dispersion; with all three
        // chosen it stays where it is.
        if (t.code_list_count <= 0) place_bar(kItemVariables);
        else if (o.dispersion_selected <= 0) place_bar(kItemDispersion);
        else if (o.size_selected <= 0) place_bar(kItemLast);
    }

    int16_t procedure_;
    int16_t chart_kind_;
    int16_t dispersion_kind_;
    std::vector<uint8_t> descriptor_;
    uint8_t grid_[5] = {};
    modlib::MenuState menu_;
};

// The reduction of the defined data: 0 to go on, 1 back to the dialog.
int reduce(int16_t procedure, int16_t& chart_kind) {
    dialog::show_computing();
    SampleCodeTable& table = sample_code_table();
    // Must run before the reduction, which reads its codes from the table.
    if (raw_input() && table.code_count > 0)
        std::memcpy(table.codes, raw_codes(), sizeof(int16_t) * size_t(table.code_count));
    int16_t warning = 0, error = 0;
    // The reduction works on a copy of the kind. Only the variables procedure takes the copy back,
    // so a moving-average chart keeps the kind it was called with.
    int16_t kind = chart_kind;
    reduce_variable_samples(kind, warning, error, procedure);
    if (procedure == kProcedureVariables) chart_kind = kind;
    if (error == 0 && warning == 5 && procedure == kProcedureMovingAverage) {
        // The moving-average charts take individual observations as samples of one, with
        // the standard deviation of all observations as their sigma.
        ChartOptions& o = chart_options();
        o.individuals = kGroups;
        o.mean_dispersion = float(sample_statistics().grand_spread[0]);
        // With samples of one, the sigma of the means is sigma / sqrt(1), so both fields hold the
        // same number. Returning here skips the report, and the warning is not shown as a message.
        o.sigma_of_means = o.mean_dispersion;
        return 0;
    }
    return dialog::report_reduction(warning, error, variable_warning_text(warning),
                                    variable_error_text(error));
}

}  // namespace

// Returns 0 when the data are reduced and the chart can follow, 1 when the user leaves. A
// reduction that does not give 0 leads to a fresh pass with the selections kept.
int define_variable_chart(int16_t procedure, int16_t& chart_kind) {
    chart_message_row() = kMessageRow;
    VariableDialog d(procedure, chart_kind);
    for (;;) {
        const int action = d.next_action();
        if (action == dialog::kLeave) return 1;
        if (action == dialog::kGo) {
            if (reduce(procedure, chart_kind) == 0) return 0;
            continue;
        }
        d.act(action);
    }
}

}  // namespace qua

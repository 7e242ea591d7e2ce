// The definition dialog of the Hotelling T² chart.
#include "qua/hotelling/hotelling_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "modlib/core/session/session_block.h"
#include "modlib/stats/chart_constants.h"
#include "modlib/ui/dialogs/sample_codes.h"
#include "modlib/ui/dialogs/variable_lists.h"
#include "modlib/ui/screen/entry_fields.h"
#include "modlib/ui/screen/file_dialogs.h"
#include "modlib/ui/screen/file_header_line.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/screen_numbers.h"
#include "modlib/ui/screen/text_screen.h"
#include "qua/charts/report_inputs.h"
#include "qua/hotelling/hotelling_data.h"
#include "qua/hotelling/hotelling_pass.h"
#include "qua/hotelling/standards_file.h"
#include "qua/hotelling/variable_list_entry.h"
#include "qua/shewhart/chart_kinds.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/dialog_frame.h"
#include "qua/shewhart/sample_statistics.h"

namespace qua {
namespace {

// Runs the definition screen of the T² chart and then the data pass. define_hotelling_chart loops
// over one HotellingDialog: next_action redraws the page from the stored definition and returns
// what the user chose, act changes the definition for a menu item, and compute checks the
// variables and runs the pass. The choices are written to hotelling_definition and chart_options;
// the dialog object itself holds only the menu. Variables come first, because codes and a matrix
// are both refused until the measurements have been chosen.
constexpr int kPageRows = 13;
constexpr int kMessageRow = 12;
constexpr int kMenuRow = 5;
constexpr int kMenuColumn = 6;
constexpr int kValueColumn = 37;
constexpr int kMatrixColumn = 25;
constexpr int kListEntryRow = 22;
// An item's number is also its row in the one-column menu grid, so item n stands on screen row
// kMenuRow + n - 1: the matrix item, 6, is on row 10, where draw_fields writes the matrix name.
// Numbers 2 and 4 are the blank rows between items.
constexpr int16_t kItemInput = 1, kItemVariables = 3, kItemCodes = 5, kItemMatrix = 6;

constexpr char kTitle[] = "Defining Variables for Hotelling T\xFD Chart";
constexpr char kNeedTwo[] = " Select at least 2 variables with measurements.";
constexpr char kFirstVariablesMatrix[] = " First select variables.";
constexpr char kNoMatrix[] = "NONE (variances/covariances/means estimated from data)";
constexpr char kMatrixPrompt[] = "Enter file name of correlation/covariance matrix";
constexpr char kNotStandard[] = " Not a standard correlation matrix.";
constexpr char kFewCases[] = " N < 2 in this file.";
constexpr char kCountDiffers[] = "vars in file; no of vars must match no of vars selected.";
constexpr char kNotQrxMatrix[] = " This is not a QRX correlation matrix file.";

// Every value other than kT2Individuals counts as several observations per sample, so an option
// not yet set falls into that mode.
bool groups() { return chart_options().hotelling_input != kT2Individuals; }

void refuse(const std::string& text) { dialog::refuse(text.c_str()); }

// Takes exactly eight characters, so the stored name needs no terminating zero, and drops every
// blank in it, not only the padding at the end.
std::string name_of(int v) {
    std::string n(variable_name(v), 8);
    n.erase(std::remove(n.begin(), n.end(), ' '), n.end());
    return n;
}

// Length of a fixed-width field without its padding of blanks or zeros; a wholly blank field gives
// 0. The initial matrix name, "noname" in 40 characters, gives 6.
int32_t trimmed_end(const char* text, int n) {
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\0')) --n;
    return n;
}

// The code window's lists of this procedure, their texts kept for the module's run.
modlib::SampleCodeLists& hotelling_code_lists() {
    static modlib::SampleCodeLists lists;
    return lists;
}

// The menu and the handlers behind its items. menu_ points into descriptor_ and grid_ of the same
// object, so a copied dialog would still point into the first one until build_menu runs again.
class HotellingDialog {
public:
    HotellingDialog() { place_bar(kItemVariables); }

    // Draws everything anew on each turn, so a handler only has to change the definition and need
    // not repair the screen. The menu is told whether the definition is complete, which is state
    // 3.
    int next_action() {
        dialog::draw_page(kPageRows, kTitle);
        build_menu();
        draw_fields();
        const int s = state();
        dialog::show_state_hint(s == 3   ? dialog::kHintReady
                                : s == 2 ? dialog::kHintCodes
                                         : dialog::kHintVariables);
        return dialog::menu_action(menu_, s == 3);
    }

    // The input item switches between the two observation modes. The codes item does nothing for
    // individual observations, which have no sample codes to choose.
    void act(int item) {
        ChartOptions& o = chart_options();
        if (item == kItemInput) {
            o.hotelling_input = groups() ? kT2Individuals : kT2Samples1;
        } else if (item == kItemVariables) {
            if (groups()) choose_group_variables();
            else choose_individual_variables();
        } else if (item == kItemCodes && groups()) {
            choose_codes();
        } else if (item == kItemMatrix) {
            choose_matrix();
        }
    }

    // How far the definition has come: 1 variables are needed, 2 sample codes are needed, 3 ready
    // for the pass. Individual observations go straight from 1 to 3, as they need neither an
    // identifier nor codes.
    static int state() {
        const HotellingDefinition& d = hotelling_definition();
        if (!groups()) return d.measurement_count > 0 ? 3 : 1;
        if (!(d.measurement_count > 0 && d.identifier_count > 0)) return 1;
        return d.code_count > 0 ? 3 : 2;
    }

private:
    // With a single column the item number serves as the row too; the two must change together.
    void place_bar(int16_t item) {
        menu_.current_item = uint8_t(item);
        menu_.row = item;
        menu_.column = 1;
    }

    void build_menu() {
        const bool g = groups();
        const std::vector<std::string> items = {"i - Input data:", "", "v - Variables:", "",
                                                g ? "c - Codes  (for each sample):" : "",
                                                "m - input Matrix:"};
        // A zero marks a row that holds no item. The codes row becomes one for individual
        // observations, in step with its empty text above.
        const uint8_t grid[6] = {1, 0, 3, 0, uint8_t(g ? 5 : 0), 6};
        std::memcpy(grid_, grid, sizeof grid_);
        // After a change of mode the bar may stand on the codes row that has just been emptied; it
        // is moved to the variables, an item present in both modes.
        if (grid_[menu_.current_item - 1] == 0) place_bar(kItemVariables);
        descriptor_ = modlib::make_menu_descriptor(kMenuRow, 1, {kMenuColumn}, {6}, items);
        // The descriptor is assigned anew on each call and its storage may move, so the pointer
        // has to be taken again after it.
        menu_.descriptor = descriptor_.data();
        menu_.grid = grid_;
        menu_.grid_rows = 6;
        menu_.grid_columns = 1;
    }

    static void draw_measurements() {
        const HotellingDefinition& d = hotelling_definition();
        modlib::clear_cells(7, kValueColumn, 79 - kValueColumn);
        modlib::set_colour_field();
        if (d.measurement_count <= 0) {
            modlib::write_at(7, kValueColumn, "NONE");
        } else {
            modlib::show_integer(7, kValueColumn, d.measurement_count, 3);
            modlib::write_at(7, kValueColumn + 3, ": ");
            int column = kValueColumn + 5;
            for (int i = 0; i < d.measurement_count; ++i) {
                const std::string n = name_of(d.measurements[i]);
                // The names are cut off by column, not by count. Names of eight letters start at
                // columns 42, 51, 60 and 69; a fifth would start at 78, so the dots are written
                // there and the list ends.
                if (column >= 76) {
                    modlib::write_at(7, column, "...");
                    break;
                }
                modlib::write_at(7, column, n.c_str());
                column += int(n.size()) + 1;
            }
        }
        modlib::set_colour_normal();
    }

    static void draw_fields() {
        const HotellingDefinition& d = hotelling_definition();
        const ChartOptions& o = chart_options();
        const bool g = groups();
        modlib::set_colour_field();
        modlib::write_at(kMenuRow, 23,
                         g ? "multiple observations per sample" : "individual observations");
        modlib::set_colour_normal();
        modlib::write_at(7, 23, "measurements:");
        draw_measurements();
        if (g) {
            modlib::write_at(8, 17, "sample identifiers:");
            dialog::show_name_or_none(8, kValueColumn, d.identifier_count > 0, d.identifier);
            // The old text is cleared first, because the count with its words and the NONE text
            // differ in length.
            modlib::clear_cells(9, kValueColumn, 30);
            if (d.code_count > 0) {
                modlib::write_field_integer(9, kValueColumn, d.code_count, 4);
                modlib::write_at(9, kValueColumn + 5, "samples specified");
            } else {
                dialog::show_name_or_none(9, kValueColumn, false, 0);
            }
        }
        modlib::clear_cells(10, kMatrixColumn, 80 - kMatrixColumn);
        // With standards from the data the row shows only the fixed text, and the case count and
        // header line of a matrix chosen earlier are left undrawn.
        if (o.hotelling_standards != kT2FromFile) {
            modlib::write_field_text(10, kMatrixColumn, kNoMatrix);
            return;
        }
        const int n = trimmed_end(d.matrix_name, kFileNameChars);
        // The stored name is a 40-character field without a terminating zero, so the string is
        // built from its trimmed length; the case count then follows one column after the name.
        const std::string name(d.matrix_name, size_t(n));
        modlib::write_field_text(10, kMatrixColumn, name.c_str());
        modlib::write_field_integer(10, kMatrixColumn + n + 1, d.matrix_cases,
                                    modlib::integer_print_width(d.matrix_cases));
        modlib::show_file_header_line(14, " MATRIX ", d.matrix_name, d.matrix_header);
    }

    // Asks for the measurements and the sample identifier together, and repeats until there are at
    // least two measurements and an identifier. Esc empties both lists. When no identifier and
    // fewer than two measurements are given it returns without a message, and state stays at 1.
    void choose_group_variables() {
        HotellingDefinition& d = hotelling_definition();
        const int16_t nv = modlib::session_block().variable_count;
        // The codes are values of the identifier, which may change here, so they have to be chosen
        // again even if the user leaves with Esc.
        d.code_count = 0;
        // Room for at least one entry keeps both buffers non-empty when the file has no variables.
        const size_t room = size_t(std::max<int16_t>(nv, 1));
        std::vector<int16_t> candidates(room);
        for (int v = 1; v <= nv; ++v) candidates[size_t(v - 1)] = int16_t(v);
        std::vector<char> names(room * 8, ' ');
        if (nv > 0) std::memcpy(names.data(), chart_data_file().names, size_t(nv) * 8);
        static const char kList1[] = "VAR WITH MEASUREMENTS: ";
        static const char kList2[] = "SAMPLE INDICATORS VAR: ";
        for (;;) {
            modlib::TwoListDialog t;
            t.names = names.data();
            t.name_count = nv;
            t.candidates = candidates.data();
            t.candidate_count = nv;
            // The lists write straight into the definition: up to ten measurements, or as many as
            // there are variables if fewer, and a single identifier. Only the counts are copied
            // back afterwards.
            t.lists[0] = {17, 12, kList1, int16_t(sizeof kList1 - 1),
                          int16_t(std::min<int>(nv, kT2Variables)), d.measurements, 0};
            t.lists[1] = {20, 12, kList2, int16_t(sizeof kList2 - 1), 1, &d.identifier, 0};
            if (modlib::select_two_variable_lists(t) == 1) {
                d.measurement_count = d.identifier_count = 0;
                return;
            }
            d.measurement_count = t.lists[0].count;
            d.identifier_count = t.lists[1].count;
            if (d.measurement_count >= 2 && d.identifier_count > 0) {
                // The codes are the one thing still needed, so the bar is put there for the next
                // turn.
                place_bar(kItemCodes);
                return;
            }
            if (d.measurement_count >= 2) refuse(dialog::kNeedCodes);
            else if (d.identifier_count > 0) refuse(kNeedTwo);
            else return;
        }
    }

    static void choose_individual_variables() {
        HotellingDefinition& d = hotelling_definition();
        const int16_t nv = modlib::session_block().variable_count;
        // The count is cleared before the entry and set only after it succeeds, so leaving the
        // entry line leaves no measurements selected, whatever was chosen before.
        d.measurement_count = 0;
        int16_t count = 0;
        if (enter_variable_list(&chart_data_file().names[0][0], kListEntryRow, d.measurements,
                                count, std::min<int>(kT2Variables, nv), nv) != 0)
            return;
        d.measurement_count = count;
    }

    // Fills the definition's codes from the code window, which works on the identifier chosen
    // before. The count is zeroed first, so a cancelled window leaves state at 2 and the pass
    // cannot be started with old codes.
    static void choose_codes() {
        HotellingDefinition& d = hotelling_definition();
        if (!(d.measurement_count >= 2 && d.identifier_count > 0)) {
            refuse(dialog::kFirstVariables);
            return;
        }
        d.code_count = 0;
        modlib::SampleCodeLists& lists = hotelling_code_lists();
        lists.counts[0] = 0;
        lists.capacity[0] = kT2Samples;
        lists.list_count = 1;
        lists.variables[0] = d.identifier;
        lists.max_code = kT2MaxCode;
        lists.variable_names = &chart_data_file().names[0][0];
        modlib::ScannedCodes& scanned = chart_scanned_codes();
        scanned.limit = modlib::kScanRoom;
        if (modlib::enter_sample_codes(lists, scanned) == 1) return;
        // The count is held to 200, the size of the definition's code array, before it sets the
        // length of the copy.
        d.code_count = std::min<int16_t>(lists.counts[0], kT2Samples);
        std::memcpy(d.codes, lists.codes[0], sizeof(int16_t) * size_t(d.code_count));
    }

    // The file name asked on the matrix row: 0 with a valid name, 1 on Esc or a bad name.
    static int ask_matrix_name(char* name) {
        const auto& s = modlib::session_block();
        const int n = trimmed_end(name, kFileNameChars);
        // A blank name or the initial "noname" is replaced by a proposal made from the data file's
        // name, with the third character from the end changed to m: data.dat has length 8, so
        // position 5 changes and data.mat is proposed. A name entered earlier is offered again as
        // it is.
        if (n == 0 || (n == 6 && std::memcmp(name, "noname", 6) == 0)) {
            std::memcpy(name, s.data_file_name, kFileNameChars);
            const int end = trimmed_end(name, kFileNameChars);
            if (end >= 3) name[end - 3] = 'm';
        }
        // The prompt edits a copy with one blank more than the 40 characters of the name, and a
        // terminating zero after it.
        char field[kFileNameChars + 2];
        std::memcpy(field, name, kFileNameChars);
        field[kFileNameChars] = ' ';
        field[kFileNameChars + 1] = '\0';
        const int end = trimmed_end(field, kFileNameChars);
        // Both positions follow the trimmed length: for a name of 8 characters the cursor starts
        // at 7 and the end position is 9. The cursor is never below 1, even for a blank name.
        int16_t cursor = int16_t(std::max(end - 1, 1)), end_position = int16_t(end + 1);
        modlib::TextPrompt prompt;
        prompt.row = 10;
        prompt.field_column = kMatrixColumn;
        prompt.width = prompt.capacity = kFileNameChars + 1;
        prompt.hint_row = kMessageRow;
        prompt.hint_column = kMenuColumn;
        prompt.hint = kMatrixPrompt;
        prompt.hint_length = int(sizeof kMatrixPrompt - 1);
        modlib::clear_cells(10, kMatrixColumn, 80 - kMatrixColumn);
        dialog::show_state_hint("");
        if (modlib::prompt_text_entry(prompt, field, cursor, end_position) != 0) return 1;
        if (modlib::report_invalid_file_name(field) != 0) return 1;
        // Reached only after the prompt was accepted and the name passed the check, so a rejected
        // entry never enters the definition.
        std::memcpy(name, field, kFileNameChars);
        return 0;
    }

    // Works as a switch: with a matrix file in use it returns to standards from the data,
    // otherwise it asks for a file and checks it. The options and the matrix's counts and header
    // are set only after all checks that can turn the file away, so after a refusal the standards
    // still come from the data.
    static void choose_matrix() {
        ChartOptions& o = chart_options();
        HotellingDefinition& d = hotelling_definition();
        if (o.hotelling_standards == kT2FromFile) {
            o.hotelling_standards = kT2FromData;
            return;
        }
        if (d.measurement_count < 2) {
            refuse(kFirstVariablesMatrix);
            return;
        }
        static StandardsFile file;
        // A file that cannot be opened or has a kind above 2 brings the name prompt back; Esc or
        // an invalid name ends the choice. The checks after the loop give their message and leave
        // without asking again.
        for (;;) {
            if (ask_matrix_name(d.matrix_name) != 0) return;
            modlib::write_field_text(10, kMatrixColumn,
                             std::string(d.matrix_name, size_t(trimmed_end(d.matrix_name, kFileNameChars))).c_str());
            if (open_standards_file(d.matrix_name, kMessageRow + 1, file) != 0) continue;
            if (file.kind > 2) {
                refuse(kNotStandard);
                continue;
            }
            break;
        }
        if (file.cases < 2) {
            refuse(kFewCases);
            return;
        }
        if (file.variables != d.measurement_count) {
            char count[8];
            std::snprintf(count, sizeof count, " %3d", int(file.variables));
            refuse(count + std::string(kCountDiffers));
            return;
        }
        int index[kT2Variables] = {};
        // The result is the 1-based place of the first measurement without a match, or 0 when all
        // were found. A result of 2 therefore names measurements[1].
        if (const int missing = match_standard_variables(file, d, index)) {
            refuse(" Variable " + name_of(d.measurements[missing - 1]) + " is not in this matrix file.");
            return;
        }
        o.hotelling_standards = kT2FromFile;
        o.hotelling_value_width = file.value_size;
        d.matrix_cases = file.cases;
        d.matrix_variables = file.variables;
        std::memcpy(d.matrix_header, file.header, sizeof d.matrix_header);
        std::memcpy(hotelling_standards_file(), d.matrix_name, kFileNameChars);
        // A kind other than kCorrelationKind that got past the loop is still used as the
        // standards: the message is only a notice, and the flag records the fact in the
        // definition.
        d.not_correlation = 0;
        if (file.kind != kCorrelationKind) {
            d.not_correlation = 1;
            refuse(kNotQrxMatrix);
        }
    }

    std::vector<uint8_t> descriptor_;
    uint8_t grid_[6] = {};
    modlib::MenuState menu_;
};

// The message for a status that stops the pass, or null for one without a text; compute then
// returns to the dialog without a message.
const char* status_text(int16_t status) {
    switch (status) {
    case kT2EmptySample: return " Some samples have 0 valid cases.";
    case kT2SampleBelow2: return " Some samples have N<2; cannot compute w/in SS matrix.";
    case kT2NoVariance: return " Average variability for at least one variable equal to 0.";
    case kT2SampleTooLarge: return " Maximum no. of cases per sample=32,000.";
    case kT2TooFewCases: return " No. of cases per sample must be greater than no. of vars.";
    case kT2CaseBeyondCodes: return " Too many (>32,000) samples in data file.";
    case kT2Singular: return "Singular covariance matrix (cannot be inverted); check data.";
    default: return nullptr;
    }
}

// A variable listed twice makes the covariance matrix singular: named before the pass.
bool refuse_repeated_variable() {
    // Each measurement is compared with those before it, and the first repeat ends the search: for
    // variables 3, 5, 3 the third entry matches the first and variable 3 is named.
    const HotellingDefinition& d = hotelling_definition();
    for (int i = 0; i < d.measurement_count; ++i)
        for (int j = 0; j < i; ++j)
            if (d.measurements[i] == d.measurements[j]) {
                refuse(" Variable " + name_of(d.measurements[i]) +
                       " is listed twice; list each variable once.");
                return true;
            }
    return false;
}

// The pass and its outcome: 0 on to the procedure screen, 1 back to the dialog.
int compute() {
    if (refuse_repeated_variable()) return 1;
    dialog::show_computing();
    int16_t warning = 0, status = 0;
    reduce_hotelling_samples(warning, status);
    // A status ends the attempt and sends the user back to the dialog, while a warning is only
    // shown and the procedure goes on with the results, so the status has to be looked at first.
    if (status != kT2Ok) {
        if (const char* text = status_text(status)) refuse(text);
        return 1;
    }
    if (warning == kT2NoSpread) refuse(" Some samples have no variability.");
    else if (warning == kT2OnlyFirst200) refuse(" Too many samples; will analyze only first 200.");
    return 0;
}

}  // namespace

int define_hotelling_chart() {
    chart_message_row() = kMessageRow;
    // One dialog serves all turns, so the bar keeps its place when a pass fails and the screen
    // comes back.
    HotellingDialog d;
    for (;;) {
        const int action = d.next_action();
        if (action == dialog::kLeave) return 1;
        if (action == dialog::kGo) {
            if (compute() == 0) return 0;
            continue;
        }
        d.act(action);
    }
}

}  // namespace qua

// The response-surface analysis step by step: the model and its correlations, the alias
// matrix, the fit by sweeping with the interactions dropped when they cannot be estimated,
// the parameter sheet and the analysis of variance with the F1 toggle of the interactions,
// and the messages of a fit that cannot be made.
#include "exp/rsm/rsm_analysis.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "exp/design_records.h"
#include "exp/design_spec.h"
#include "exp/design_work_area.h"
#include "exp/rsm/rsm_fit_parts.h"
#include "exp/rsm/sweep.h"
#include "exp/rsm/window_places.h"
#include "exp/twolevel/sheet_texts.h"
#include "host/key_words.h"
#include "modlib/core/output/output_line.h"
#include "modlib/core/output/put_real_auto.h"
#include "modlib/core/output/report_text.h"
#include "modlib/core/session/colour_table.h"
#include "modlib/core/session/session_block.h"
#include "modlib/stats/bit_matrix.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"
#include "modlib/ui/sheet/scroll_sheet.h"

namespace design {
namespace {

using namespace modlib;

// A pivot this small on the correlation scale means a column that the columns before it
// already give (up to rounding): the design cannot be estimated with it.
constexpr double kCollinearPivot = 1.0e-10;
// Alias entries below this count as rounding noise; they are set to zero so that they are not
// highlighted as correlated.
constexpr double kAliasZero = 1.0e-8;

// The alias matrix, the coefficient table and the analysis of variance all use this one array,
// each overwriting the last, so a sheet must be shown before the next table is built.
float* work_cells() { return module_work_cells().data(); }

void close_top_window() {
    if (window_depth() > 1) pop_window();
}

void tell(const char* text) {
    beep_times(1);
    close_top_window();
    show_message_wait_key(int(std::strlen(text)), text);
}

void computing() { show_computing_box(session_block().progress_rows_requested, 7); }

// The cell routine of the alias matrix: correlated effects in the colour of the hot letters,
// the others in the normal colour, reversed under the cursor.
const uint8_t* alias_cell_colour(int16_t row, int16_t column, uint8_t cursor, uint8_t) {
    // The sheet gets the address of this byte, so it must outlive the call; the next cell
    // overwrites it.
    static uint8_t attribute;
    attribute = colour_attribute(matrix_bit_is_set(row, column) ? kColourHighlight : kColourNormal);
    if (cursor) attribute = reverse_colour(attribute);
    return &attribute;
}

int hint_rsm_interactions(uint8_t show) {
    const DesignFlagBlock& f = design_flag_block();
    // The text names what F1 would bring, the opposite of the present state.
    const char* text = f.interactions_on ? " F1-no Interactions " : " F1-with Interactions ";
    if (!show || !f.interaction_toggle) return int(std::strlen(text));
    set_colour_bar();
    write_text_at(1, 1, int(std::strlen(text)), text);
    set_colour_normal();
    return int(std::strlen(text));
}

// One analysis: its model and what the steps pass on.
class RsmFit {
public:
    explicit RsmFit(RsmAnalysisCall& call) : call_(call) {}
    bool run();

private:
    void texts();
    void alias_sheet();
    // Steps of the fit; false when the analysis ends (status set).
    bool fit();
    bool sweep_model();
    void intercept_line();
    int parameter_sheet();
    int anova_sheet();
    void error_end();
    ScrollSheetCall sheet_call(void* numbers, int rows, int columns, int title_width);
    const char* title(const char* first);

    RsmAnalysisCall& call_;
    RsmModel model_;
    // The number of effects swept in, columns 1 to m_; -1 tells fit() that no further try is
    // possible.
    int m_ = 0;
    // Error degrees of freedom: runs - m_ - 1.
    int df_ = 0;
    int width_ = 0;
    // Once set, a refit after F1 returns straight to the analysis of variance instead of the
    // parameter sheet.
    bool anova_shown_ = false;
    std::string variable_text_;
};

void RsmFit::texts() {
    const RsmColumnStatistics& st = rsm_statistics();
    const int p = model_.columns, n = model_.runs_used;
    std::string name;
    // The last column is the response. Its name loses its blanks and the text is padded to 20, the
    // 12 characters of the label and up to 8 of the name, so the tail of a title keeps its width.
    for (char c : std::string(rsm_fit_texts().names[p - 1], 8))
        if (c != ' ') name += c;
    variable_text_ = "; Variable: " + name;
    variable_text_.resize(20, ' ');
    // The stored deviation divides by n, while the sheet shows the n - 1 form. A deviation of 3
    // from 10 runs becomes 3 * sqrt(10 / 9) = 3.162, and a single run shows 0.
    const double sigma = n > 1 ? st.sd[p - 1] * std::sqrt(double(n) / (n - 1)) : 0.0;
    put_mean_sigma_line(sigma, st.mean[p - 1]);
    std::memcpy(sheet_text_block().titles[2], output_line().text, kTitleWidth);
    clear_output_line();
    width_ = std::max(width_, 47);
}

const char* RsmFit::title(const char* first) {
    set_title_line(1, (std::string(first) + variable_text_).c_str());
    return &sheet_text_block().titles[0][0];
}

ScrollSheetCall RsmFit::sheet_call(void* numbers, int rows, int columns, int title_width) {
    RsmFitTexts& t = rsm_fit_texts();
    ScrollSheetCall call;
    call.numbers = numbers;
    call.texts = t.cells;
    call.titles = &sheet_text_block().titles[0][0];
    call.rows_declared = call.rows_used = int16_t(rows);
    call.columns_declared = call.columns_used = int16_t(columns);
    call.rows_to_show = 16;
    call.columns_to_show = int16_t(std::min(columns, 6));
    call.row_label_width = 10;
    call.column_width = 10;
    call.title_width = int16_t(title_width);
    call.heading_mode = 1;
    call.row_label_length = 8;
    call.row_labels = &t.names[0][0];
    call.text_length = 8;
    call.column_label_length = 8;
    call.row = call.column = 1;
    return call;
}

void RsmFit::alias_sheet() {
    const int p = model_.columns;
    const RsmColumnStatistics& st = rsm_statistics();
    float* a = work_cells();
    clear_bit_matrix(int16_t(p), int16_t(p));
    for (int i = 1; i <= p; ++i)
        for (int j = 1; j <= i; ++j) {
            // The packed lower triangle is spread over both halves of a full p by p matrix, and a
            // non-zero cell marks both its bits, the diagonal included.
            float& cell = a[(j - 1) * p + (i - 1)];
            cell = float(packed(st.sweep, i, j));
            if (std::fabs(cell) < kAliasZero) cell = 0.0f;
            a[(i - 1) * p + (j - 1)] = cell;
            if (cell != 0.0f) {
                set_matrix_bit(int16_t(i), int16_t(j));
                set_matrix_bit(int16_t(j), int16_t(i));
            }
        }
    set_row_caption("Effect ");
    // Actions 3 to 5 go on to the fit without showing the sheet.
    if (call_.action >= 3 && call_.action <= 5) return;
    title("Alias Matrix of all Effects");
    ScrollSheetCall sheet = sheet_call(a, p, p, width_);
    RsmFitTexts& t = rsm_fit_texts();
    sheet.labels_first = &t.blank[0][0];
    sheet.labels_second = &t.names[0][0];
    sheet.options = kSheetHighlight;
    sheet.cell_routine = alias_cell_colour;
    show_scrollsheet(sheet);
}

bool RsmFit::sweep_model() {
    RsmColumnStatistics& st = rsm_statistics();
    DesignFlagBlock& f = design_flag_block();
    const int p = model_.columns;
    open_progress_bar(p);
    for (int c = 1; c <= m_; ++c) {
        advance_progress_bar(c);
        // After the earlier columns are swept in, the diagonal holds the part of column c they do
        // not explain: correlation 0.8 with a single earlier column leaves 1 - 0.64 = 0.36, and a
        // copy of it leaves 0. The pivot is tested first, so that no sweep divides by such a
        // value.
        if (std::fabs(packed(st.sweep, c, c)) >= kCollinearPivot && sweep_in(st.sweep, p, c) == 0) continue;
        finish_progress_bar();
        if (f.interactions_on) {
            // Interactions go off for the rest of this analysis, F1 included, and false with m_
            // still 0 or more makes fit() start again without them.
            f.interactions_on = f.interaction_toggle = 0;
            tell(" Singular matrix; will try to exclude two-way interactions.");
            return false;
        }
        tell(" Estimation failed; an invalid design was specified. ");
        m_ = -1;
        return false;
    }
    finish_progress_bar();
    return true;
}

// Steps 9 and 10: the model's effects swept in from the saved correlations.
bool RsmFit::fit() {
    RsmColumnStatistics& st = rsm_statistics();
    DesignFlagBlock& f = design_flag_block();
    const int p = model_.columns, n = model_.runs_used, pairs = model_.pairs;
    for (;;) {
        // Sweeping overwrites the matrix, so each try starts from the saved correlations.
        std::copy(st.saved, st.saved + p * (p + 1) / 2, st.sweep);
        reset_window_depth();
        m_ = p - 1;
        df_ = n - m_ - 1;
        // 10 runs with 3 linear, 3 quadratic and 3 interaction effects leave 10 - 9 - 1 = 0, so
        // the interactions are dropped and 3 degrees of freedom come back.
        if (df_ <= 0 && f.interactions_on) {
            f.interactions_on = f.interaction_toggle = 0;
            df_ += pairs;
        }
        // Exactly 0 passes here: the effects can still be estimated, and anova_sheet refuses the
        // test later.
        if (df_ < 0) {
            tell(" Insufficient number of valid cases.");
            call_.width_status = kRsmTooFewRuns;
            return false;
        }
        if (!f.interactions_on && pairs > 0) {
            // The interactions are the last columns before the response, so shortening the range
            // leaves them out.
            m_ = p - pairs - 1;
            df_ = n - m_ - 1;
        }
        f.effect_count = int16_t(m_);
        if (sweep_model()) return true;
        if (m_ < 0) return false;
    }
}

void RsmFit::intercept_line() {
    const RsmColumnStatistics& st = rsm_statistics();
    const int p = model_.columns;
    double b0 = st.mean[p - 1];
    // The swept response column holds standardized coefficients, and sd_y / sd_x brings them to
    // original units. With response mean 10 and deviation 4, and one effect with mean 3, deviation
    // 2 and coefficient 0.5, the slope is 1 and the intercept 10 - 3 = 7.
    for (int i = 1; i <= m_; ++i) b0 -= st.mean[i - 1] * packed(st.sweep, i, p) * st.sd[p - 1] / st.sd[i - 1];
    call_.intercept = b0;
    clear_output_line();
    std::memcpy(output_line().text, sheet_text_block().titles[2], kTitleWidth);
    // A refit writes to the same columns again, so the new intercept replaces the old one.
    put_output_text(29, 16, "    Intercept = ");
    int16_t column = 45;
    put_real_auto(float(b0), 8, column, ' ');
    std::memcpy(sheet_text_block().titles[2], output_line().text, kTitleWidth);
    clear_output_line();
    width_ = std::max(width_, 53);
}

// The parameter sheet: 1 left, 2 F1 (the interactions turned over).
int RsmFit::parameter_sheet() {
    const DesignFlagBlock& f = design_flag_block();
    RsmFitTexts& t = rsm_fit_texts();
    // The cursor place survives each showing, so a key that does not end the sheet reopens it at
    // the same cell.
    int16_t row = 1, column = 1;
    for (;;) {
        title("Parameter Estimates");
        ScrollSheetCall sheet = sheet_call(work_cells(), m_, kCoefficientColumns, width_);
        sheet.labels_first = &t.heading_first[0][0];
        sheet.labels_second = &t.heading_second[0][0];
        sheet.options = f.interaction_toggle ? kSheetFunctionKeys : 0;
        sheet.key_hint = hint_rsm_interactions;
        sheet.row = row;
        sheet.column = column;
        if (show_scrollsheet(sheet) == 1) return 1;
        row = sheet.row;
        column = int16_t(std::abs(int(sheet.column)));
        if (sheet.key_out == host::kScanF1 && f.interaction_toggle) return 2;
    }
}

// The analysis of variance: 0 left, 1 F1, -1 the analysis ends (status set).
int RsmFit::anova_sheet() {
    computing();
    float* table = work_cells();
    const RsmColumnStatistics& st = rsm_statistics();
    const int p = model_.columns;
    // With deviation 2 and 12 runs the total is 4 * 12 = 48. The swept diagonal of the response is
    // the unexplained share, so 0.25 leaves an error sum of 12.
    const double sst = st.sd[p - 1] * st.sd[p - 1] * model_.runs_used;
    const double sse = packed(st.sweep, p, p) * sst;
    // Without degrees of freedom for the error there is no mean square to test against.
    if (df_ <= 0 || std::fabs(sse / df_) < 1.0e-30) {
        call_.width_status = kRsmNoErrorSquares;
        return -1;
    }
    int8_t flags[kAnovaTableColumns] = {};
    const int rows = rsm_anova_table(model_, df_, table, flags);
    if (rows < 0) {
        call_.width_status = kRsmInversionError;
        return -1;
    }
    anova_shown_ = true;
    RsmFitTexts& t = rsm_fit_texts();
    static const char* const kHeadings[kAnovaTableColumns] = {"  SS    ", "  df    ", "  MS    ",
                                                              "  F     ", "  p     "};
    // The heading texts are shared with the parameter sheet, so they are rewritten for this one.
    for (int c = 0; c < kAnovaTableColumns; ++c) {
        std::memset(t.heading_first[c], ' ', 8);
        std::memcpy(t.heading_second[c], kHeadings[c], 8);
    }
    const DesignFlagBlock& f = design_flag_block();
    int16_t row = 1, column = 1;
    for (;;) {
        title("Analysis of Variance");
        ScrollSheetCall sheet = sheet_call(table, kAnovaTableRows, kAnovaTableColumns, std::max(width_, 40));
        sheet.rows_used = int16_t(rows);
        sheet.row_labels = &t.anova_labels[0][0];
        sheet.row_label_length = kAnovaLabel;
        sheet.row_label_width = 18;
        sheet.columns_to_show = kAnovaTableColumns;
        sheet.column_flags = flags;
        sheet.labels_first = &t.heading_first[0][0];
        sheet.labels_second = &t.heading_second[0][0];
        sheet.options = uint16_t(kSheetFlagFormats | kSheetRules | (f.interaction_toggle ? kSheetFunctionKeys : 0));
        sheet.key_hint = hint_rsm_interactions;
        sheet.row = row;
        sheet.column = column;
        if (show_scrollsheet(sheet) == 1) return 0;
        row = sheet.row;
        column = int16_t(std::abs(int(sheet.column)));
        if (sheet.key_out == host::kScanF1 && f.interaction_toggle) return 1;
    }
}

void RsmFit::error_end() {
    switch (call_.width_status) {
    case kRsmInversionError: tell(" Error in matrix inversion... "); break;
    case kRsmNoColumnVariance: {
        beep_times(1);
        std::string first = " This design cannot be analyzed because one of the effect vectors shows no";
        std::string second = " variance.  Make sure that the selected variables specify a valid design.";
        first.resize(80, ' ');
        second.resize(80, ' ');
        set_colour_highlight_reverse();
        write_text_at(23, 1, 80, first.c_str());
        write_text_at(24, 1, 80, second.c_str());
        set_colour_normal();
        wait_key_with_prompt_at(25, 1);
        clear_to_bottom(23);
        break;
    }
    case kRsmNoErrorSquares: tell(" MS Error is 0.  Cannot perform ANOVA... "); break;
    // Too few runs and a failed estimation have already shown their message; after a failed
    // estimation the status is still kRsmDone.
    default: break;
    }
    reset_window_depth();
}

// Builds and correlates the model once, then repeats fit, intercept and coefficient table for each
// change of the interactions. The sheets follow in order: alias matrix, parameters, analysis of
// variance; F1 in the last two flips the interactions and goes round again. False means no fit
// exists; a failed analysis of variance still gives true, because the coefficients and the
// intercept stand.
bool RsmFit::run() {
    DesignFlagBlock& f = design_flag_block();
    computing();
    f.interactions_on = f.interaction_toggle = call_.interactions ? 1 : 0;
    // The title width must be taken out before the same field is cleared to receive the status.
    width_ = call_.width_status;
    call_.width_status = kRsmDone;
    f.first_linear = f.first_quadratic = f.first_interaction = 0;
    model_ = build_rsm_model(call_.runs, call_.analysis == 2, call_.interactions != 0);
    computing();
    call_.width_status = correlate_rsm_model(model_);
    // Messages and sheets open windows from here on, so the window stack goes back first, even
    // when the correlation failed.
    window_stack_to_module_array();
    if (call_.width_status != kRsmDone) {
        error_end();
        return false;
    }
    texts();
    alias_sheet();
    RsmColumnStatistics& st = rsm_statistics();
    // Saved before the first sweep as p * (p + 1) / 2 packed cells, 55 for 10 columns; fit()
    // restores from this copy.
    std::copy(st.sweep, st.sweep + model_.columns * (model_.columns + 1) / 2, st.saved);
    for (;;) {
        if (!fit()) {
            error_end();
            return false;
        }
        intercept_line();
        regression_coefficient_table(model_, m_, df_, work_cells());
        if (call_.action >= 3 && call_.action <= 5) {
            close_top_window();
            reset_window_depth();
            return true;
        }
        if (!anova_shown_ && parameter_sheet() == 2) {
            f.interactions_on = f.interactions_on ? 0 : 1;
            continue;
        }
        const int anova = anova_sheet();
        if (anova < 0) {
            error_end();
            return true;
        }
        if (anova == 0) {
            close_top_window();
            reset_window_depth();
            return true;
        }
        f.interactions_on = f.interactions_on ? 0 : 1;
    }
}

}  // namespace

int put_mean_sigma_line(double sigma, double mean) {
    clear_output_line();
    const char mu = char(0xE6), sg = char(0xE5);
    // The digits only hold places: the mean goes to columns 5 to 12, sigma to 21 to 28, and 29 is
    // the next free column, where intercept_line continues.
    const std::string line = std::string(1, mu) + " = 12345678    " + sg + " = 12345678";
    put_output_text(1, int16_t(line.size()), line.c_str());
    int16_t column = 5;
    put_real_auto(float(mean), 8, column, ' ');
    column = 21;
    put_real_auto(float(sigma), 8, column, ' ');
    return 29;
}

bool rsm_analysis(RsmAnalysisCall& call) {
    design_flag_block().runs_used = 0;
    RsmFit fit(call);
    return fit.run();
}

}  // namespace design

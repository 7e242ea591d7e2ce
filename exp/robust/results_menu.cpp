// The results menu of an analysed robust-design experiment: what was analysed, the printed
// summary, and the seven outputs: the design with its S/N ratios, the alias structure, the
// descriptive statistics of the dependent variables, the marginal means, the analysis of
// variance, the expected S/N under optimum conditions and the plots.
#include "exp/robust/results_menu.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "exp/design_dialogs.h"
#include "exp/design_records.h"
#include "exp/design_tables.h"
#include "exp/design_work_area.h"
#include "exp/robust/analysis_parts.h"
#include "exp/robust/robust_catalog.h"
#include "exp/robust/robust_graph.h"
#include "exp/robust/robust_summary.h"
#include "exp/robust/robust_texts.h"
#include "exp/twolevel/sheet_texts.h"
#include "host/key_words.h"
#include "modlib/core/output/output_device.h"
#include "modlib/core/output/report_headers.h"
#include "modlib/core/output/report_page.h"
#include "modlib/core/output/report_text.h"
#include "modlib/core/session/session_block.h"
#include "modlib/stats/text_helpers.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/menu_driver.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/pick_lists.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/sheet/scroll_sheet.h"

namespace design {
namespace {

using namespace modlib;

// Shows what was analysed, prints a summary if output is on, and then runs a menu whose choices
// each open a sheet, a plot or a further analysis. The loop turns a key into an item kept in
// results_state, and run_item dispatches on it; the display kind, title width and separators kept
// there are passed on to the analyses. An accumulation analysis takes other paths: it asks for a
// display kind, shows one column per interval and refuses the analysis of variance. Sheets lay
// their texts and numbers out in the design work area.
constexpr int kPromptRow = 21;
constexpr int kMenuRow = 13;
constexpr int kMenuColumn = 6;
// More factors than this are refused by the alias output before anything is computed.
constexpr int kMostAliasFactors = 31;
constexpr int kMostPlotFactors = 36;

// The numbers are positions in the menu, counted from 1, so the order here must match the lines of
// results_menu_descriptor; otherwise run_item opens the wrong output.
enum ResultItem : uint8_t {
    kItemDesign = 1, kItemAliases, kItemStatistics, kItemMeans, kItemAnova, kItemOptimum, kItemPlot,
};

// What the menu keeps between its actions.
struct ResultsState {
    uint8_t item = kItemDesign;
    // One of the five display kinds of an accumulation analysis, as last chosen in the "Display:"
    // box.
    int16_t display = kRawFrequencies;
    int16_t title_width = 28;
    uint8_t separators = 1;
};
// One static object, so the selected item and the display kind are still there when the menu is
// entered again.
ResultsState& results_state() {
    static ResultsState state;
    return state;
}

bool accumulation() { return robust_request().problem_type == kAccumulation; }
int k_factors() { return factor_count_of_analysis(); }

// Beeps, shows the reason and waits for a key, so the text can be read before the menu is drawn
// over it.
void refuse(const char* text) {
    beep_times(1);
    show_message_wait_key(int(std::strlen(text)), text);
}

std::string squeezed(int variable) {
    // Variable numbers count from 1; one outside the range gives an empty name instead of reading
    // past the table.
    if (variable < 1 || variable > kMaxVariables) return "";
    char name[8];
    // Squeezing changes the text in place, so it is done on a copy and the stored name keeps its
    // form.
    std::memcpy(name, design_work()->names[variable - 1], 8);
    squeeze_name(name);
    return trimmed_text(name, 8);
}

// The names of a list, each followed by a blank, "..." where the next would pass the column.
std::string names_text(const int16_t* list, int count, int start_column, int last_column) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        const std::string name = squeezed(list[i]) + " ";
        // The blank after the name is counted too. From column 20 to 66 there is room for 47
        // characters, so a name that would bring the text to 48 is replaced by the dots.
        if (start_column + int(text.size() + name.size()) - 1 > last_column) return text + "...";
        text += name;
    }
    return text;
}

// The signal-to-noise line's text after "Signal-to-Noise ratio: ".
std::string sn_text() {
    const int type = robust_request().problem_type;
    // These two types are described in words, because their values do not come from an S/N
    // formula.
    if (type == kUserDefined) return "User-defined (analyzing untransformed raw data)";
    if (type == kAccumulation) return "Analyzing the cumulative proportion defective";
    char formula[kTypeLineLength];
    const int n = eta_formula(type, formula);
    // The length comes from the formula routine, so the buffer need not end in a zero.
    return std::string(formula, size_t(n));
}

std::string type_name() {
    char name[kTypeNameLength];
    const int n = problem_type_name(robust_request().problem_type, name);
    return std::string(name, size_t(n));
}

void text_at(int row, int column, const std::string& text) { write_text_at(row, column, int(text.size()), text.c_str()); }

const std::vector<uint8_t>& results_menu_descriptor() {
    // Built on the first call and reused. The letter before each dash is the key; where the word's
    // first letter is already in use, as in dEscriptive, a capital shows where the key comes from.
    static const std::vector<uint8_t> d = make_menu_descriptor(
        kMenuRow, 1, {kMenuColumn}, {7},
        {"d - Display design and S/N ratios", "a - Alias structure",
         "e - dEscriptive statistics for untransformed dependent variables", "m - Marginal means",
         "v - analysis of Variance table", "o - predicted eta under Optimum conditions", "p - Plot of results"});
    return d;
}

// Draws the menu or handles one key, working on the item that run_item later reads.
int16_t menu_step(uint8_t draw_only, uint8_t extended, uint16_t key) {
    return column_menu_step(results_menu_descriptor(), 7, results_state().item, draw_only, extended, key);
}

void prompt(const char* text) {
    // The row is cleared first, since a shorter prompt would leave the end of the longer one
    // standing.
    clear_cells(kPromptRow, 2, 78);
    set_colour_bar();
    text_at(kPromptRow, kMenuColumn, text);
    set_colour_normal();
}

// Draws the frame, two dividing lines and the description of the analysis. The area below row 11
// is left for the menu and the prompt.
void draw_results_screen() {
    clear_screen_and_windows();
    set_colour_frame();
    draw_frame(1, 1, 80, 22, 1);
    const uint8_t* f = frame_style(1);
    draw_horizontal_line(f[kFrameLeftTee], f[kFrameHorizontal], f[kFrameRightTee], 3, 1, 80);
    draw_horizontal_line(f[kFrameLeftTee], f[kFrameHorizontal], f[kFrameRightTee], 11, 1, 80);
    set_colour_bar();
    text_at(2, 6, "Analysis of a Robust Design Experiment ");
    set_colour_normal();
    const SessionBlock& s = session_block();
    // Cut to 25 characters, the name ends at column 79, just inside the frame's right edge at
    // column 80.
    if (s.data_file_status == 3) text_at(2, 55, trimmed_text(s.data_file_name, 40).substr(0, 25));
    const DesignWorkArea& area = *design_work();
    text_at(5, 6, "Factors: ");
    show_field_text(5, 15, right_aligned(k_factors(), 3));
    // The text starts at column 18 with a semicolon and a blank, so the names themselves begin at
    // column 20, the start handed to names_text.
    text_at(5, 18, "; " + names_text(area.list1, k_factors(), 20, 66));
    text_at(6, 6, "Number of runs (cases, experiments): " + std::to_string(orthogonal_array_catalog().runs));
    const int n = dependent_count_of_analysis();
    const std::string dependents = "Dependent variables: " + std::to_string(n) + "; ";
    // The start column follows from the text before it: "Dependent variables: 3; " has 24
    // characters, so the names begin at column 30.
    text_at(7, 6, dependents + names_text(area.list2, n, 6 + int(dependents.size()), 66));
    text_at(8, 6, "Type of problem: " + type_name());
    text_at(9, 6, "Signal-to-Noise ratio: " + sn_text());
}

void print_line(const std::string& text) {
    put_output_text(1, int16_t(text.size()), text.c_str());
    emit_output_line();
}

void print_results_summary() {
    const SessionBlock& s = session_block();
    // Nothing is printed with output off, in the brief style or without an open output; the screen
    // is not affected.
    if (s.output_device == kOutputOff || s.report_style == kStyleBrief || !output_is_open()) return;
    prompt(" Printing ... ");
    print_data_file_line();
    print_line("ANALYSIS OF A ROBUST DESIGN EXPERIMENT");
    print_line("Number of runs (cases, experiments): " + std::to_string(orthogonal_array_catalog().runs));
    // The names continue on further lines as the line width needs.
    const int n = dependent_count_of_analysis();
    std::string line = "Dependent variables: " + std::to_string(n) + "; ";
    for (int i = 0; i < n; ++i) {
        const std::string name = squeezed(design_work()->list2[i]) + " ";
        // Lines are held to 79 characters, and a name is never split between two of them.
        if (int(line.size() + name.size()) > 79) {
            print_line(line);
            // Continuation lines are indented by 21 blanks, the length of "Dependent variables: ".
            line = std::string(21, ' ');
        }
        line += name;
    }
    print_line(line);
    print_line("Type of problem: " + type_name());
    print_line("Signal-to-Noise ratio: " + sn_text());
    emit_output_line();
}

// The "Display:" box of an accumulation analysis; false after Esc.
bool choose_display_kind(int16_t& display) {
    BoxMenu box;
    box.row = 12;
    box.column = 4;
    box.width = 32;
    box.height = 8;
    box.first_item_row = 14;
    box.item_column = 7;
    box.items = {"r - Raw frequencies", "c - Cumulative frequencies", "p - Percent", "u - cUmulative percent",
                 "o - Omegas (logits)"};
    box.heading = "Display:";
    box.heading_row = 13;
    box.heading_column = 7;
    prompt(" Select output or <Esc> ");
    const int choice = choose_in_box(box);
    if (choice == 0) return false;
    // The choice is stored as the display kind itself, so the box items must stay in the order of
    // the kinds that interval_cell and interval_heading use.
    display = int16_t(choice);
    return true;
}

// The "Plot:" box: 1 bar plots, 2 line plots, 0 Esc.
int choose_plot_kind() {
    BoxMenu box;
    box.row = 16;
    box.column = 4;
    box.width = 20;
    box.height = 5;
    box.first_item_row = 18;
    box.item_column = 7;
    box.items = {"b - Bar plots", "l - Line plots"};
    box.heading = "Plot:";
    box.heading_row = 17;
    box.heading_column = 7;
    prompt(" Select plot or <Esc>  ");
    return choose_in_box(box);
}

}  // namespace

namespace {

// One value column of an accumulation analysis for interval i of run r, by display kind.
float interval_cell(int i, int r, int display) {
    const RobustRunTable& t = robust_run_table();
    const double s = t.interval_cumulative[i - 1][r - 1];
    // The first interval has nothing before it, so its own count equals its cumulative count.
    const double before = i > 1 ? t.interval_cumulative[i - 2][r - 1] : 0.0;
    // In this analysis run_sn serves as the run's total. With cumulative counts 3 and 8 and a
    // total of 10, interval 2 shows 5, 8, 50, 80 and an omega of about 6.02.
    const double total = t.run_sn[r - 1];
    switch (display) {
    case kRawFrequencies: return float(s - before);
    case kCumulativeFrequencies: return float(s);
    case kRawPercent: return total > 0.0 ? float((s - before) * 100.0 / total) : empty_cell();
    case kCumulativePercent: return total > 0.0 ? float(s * 100.0 / total) : empty_cell();
    default: {
        // A run without a total, or a share of exactly 0 or 1, gives an empty cell, as the logit
        // does not exist there.
        const double p = total > 0.0 ? s / total : 0.0;
        return total > 0.0 && p > 0.0 && p < 1.0 ? float(10.0 * std::log10(p / (1.0 - p))) : empty_cell();
    }
    }
}

const char* interval_heading(int display) {
    // Entry 0 is unused, because the kinds count from 1. The headings are cut or shortened to fit
    // the 8 characters of a column heading.
    static const char* const kHeadings[6] = {"", "Frequncy", "Cum.Frq.", "Percent", "Cumul. %", "Omega"};
    return kHeadings[std::clamp(display, 1, 5)];
}

// The design and S/N ratios in pages of at most min(100, 2500 / columns) runs.
void show_design_pages(int display) {
    DesignWorkArea& area = *design_work();
    const int k = k_factors(), values = accumulation() ? dependent_count_of_analysis() : 1;
    const int columns = k + values, runs = orthogonal_array_catalog().runs;
    // A page holds at most 2500 cells, which is what the text buffer takes: 10 columns allow 100
    // runs, 40 columns allow 62.
    const int page = std::max(1, std::min(100, 2500 / std::max(columns, 1)));
    struct PageTexts {
        char headings_first[kMaxRobustFactors + kMaxIntervals][8];
        char headings_second[kMaxRobustFactors + kMaxIntervals][8];
        char row_labels[kMaxRobustRuns][8];
        int8_t flags[kMaxRobustFactors + kMaxIntervals];
        char cells[2500 * 8];
    };
    PageTexts& t = text_layout<PageTexts>(area);
    const std::span<float> numbers = sheet_numbers(area);
    set_row_caption("Run");
    set_title_line(1, "Design Summary");
    set_title_line(2, "");
    set_title_line(3, "");
    for (int first = 1; first <= runs; first += page) {
        const int rows = std::min(page, runs - first + 1);
        for (int f = 1; f <= k; ++f) {
            set_field_text(t.headings_first[f - 1], 8, "");
            std::memcpy(t.headings_second[f - 1], area.names[area.list1[f - 1] - 1], 8);
            // Factor columns get both a number and a label text per cell; the value columns after
            // them get a number alone and another flag.
            t.flags[f - 1] = -100;
        }
        for (int v = 1; v <= values; ++v) {
            set_field_text(t.headings_first[k + v - 1], 8, "");
            set_field_text(t.headings_second[k + v - 1], 8, accumulation() ? interval_heading(display) : "Eta");
            t.flags[k + v - 1] = 0;
        }
        for (int i = 0; i < rows; ++i) {
            const int r = first + i;
            set_field_text(t.row_labels[i], 8, right_aligned(r, 3));
            for (int f = 1; f <= k; ++f) {
                // Cells run down each column with a stride of this page's row count, not the full
                // page size, and rows_declared must agree. On a page of 3 runs, factor 2 in the
                // second row is at index 4.
                numbers[(f - 1) * rows + i] = float(run_level(f, r));
                level_label(f, run_level(f, r), t.cells + ((f - 1) * rows + i) * 8);
            }
            for (int v = 1; v <= values; ++v)
                numbers[(k + v - 1) * rows + i] =
                    accumulation() ? interval_cell(v, r, display) : float(robust_run_table().run_sn[r - 1]);
        }
        ScrollSheetCall call;
        call.numbers = numbers.data();
        call.texts = t.cells;
        call.column_flags = t.flags;
        call.labels_first = &t.headings_first[0][0];
        call.labels_second = &t.headings_second[0][0];
        call.row_labels = &t.row_labels[0][0];
        call.titles = &sheet_text_block().titles[0][0];
        call.rows_declared = call.rows_used = int16_t(rows);
        call.columns_declared = call.columns_used = int16_t(columns);
        call.rows_to_show = 16;
        call.columns_to_show = int16_t(columns);
        call.row_label_width = 6;
        call.column_width = 10;
        call.title_width = 28;
        call.heading_mode = 1;
        call.row_label_length = 8;
        call.text_length = 8;
        call.column_label_length = 8;
        call.options = kSheetFlagFormats;
        call.row = call.column = 1;
        // The result is not looked at, so leaving one page brings up the next until the runs are
        // used up.
        show_scrollsheet(call);
    }
}

// The dependent variables' mean, sum over the valid observations and standard deviation;
// F8 switches the cells between 8 and 16 characters.
void show_descriptive_statistics() {
    DesignWorkArea& area = *design_work();
    const int n = dependent_count_of_analysis();
    struct StatisticsTexts {
        char headings_first[3][8];
        char headings_second[3][8];
        char row_labels[kMaxRobustDependents][8];
        int8_t flags[3];
        // Sized for 16 characters per cell, the wider of the two forms, so F8 needs no new buffer.
        char cells[3 * kMaxRobustDependents * 16];
    };
    StatisticsTexts& t = text_layout<StatisticsTexts>(area);
    const std::span<double> cells = sheet_doubles(area);
    const RobustRunTable& runs = robust_run_table();
    const double observations = valid_observations();
    for (int i = 0; i < n; ++i) {
        std::memcpy(t.row_labels[i], area.names[area.list2[i] - 1], 8);
        cells[i] = runs.dependent_mean[i];
        // The sum is rebuilt from the mean and a single count of valid observations used for all
        // variables: a mean of 2.5 over 12 observations gives 30.
        cells[n + i] = runs.dependent_mean[i] * observations;
        cells[2 * n + i] = runs.dependent_sd[i];
    }
    const char* second[3] = {"Mean", "Sum", "St.dev."};
    for (int c = 0; c < 3; ++c) {
        set_field_text(t.headings_first[c], 8, "");
        set_field_text(t.headings_second[c], 8, second[c]);
        t.flags[c] = 0;
    }
    set_title_line(1, "Descriptive Statistics for Untransformed Variables");
    set_title_line(2, "");
    set_title_line(3, "");
    set_row_caption("Variable");
    int16_t text_length = 8;
    for (;;) {
        ScrollSheetCall call;
        call.numbers = cells.data();
        call.texts = t.cells;
        call.column_flags = t.flags;
        call.labels_first = &t.headings_first[0][0];
        call.labels_second = &t.headings_second[0][0];
        call.row_labels = &t.row_labels[0][0];
        call.titles = &sheet_text_block().titles[0][0];
        call.rows_declared = call.rows_used = int16_t(n);
        call.columns_declared = call.columns_used = 3;
        call.rows_to_show = 16;
        call.columns_to_show = 3;
        call.row_label_width = 10;
        call.column_width = int16_t(text_length + 2);
        call.title_width = 50;
        call.heading_mode = 1;
        call.row_label_length = 8;
        call.text_length = text_length;
        call.column_label_length = 8;
        // The cells are doubles here, unlike the floats of the design pages, and this option has
        // to say so.
        call.options = kSheetDoubleCells;
        call.row = call.column = 1;
        if (show_scrollsheet(call) == 1) return;
        // Subtracting from 24 swaps the two lengths: 8 becomes 16 and 16 becomes 8. The column
        // width follows as 18 or 10 when the call is filled again.
        if (call.key_out == host::kScanF8) text_length = int16_t(24 - text_length);
    }
}

// The factor of the next line plot; false after Esc.
bool choose_line_factor(int16_t& factor) {
    static char names[kMaxRobustFactors][8];
    // The names are written again for each choice. The list opens on the factor passed in, so the
    // last one plotted is offered first.
    for (int f = 1; f <= k_factors(); ++f) factor_name(f, names[f - 1]);
    constexpr const char* kTitle = " SELECT FACTOR FOR LINE PLOT ";
    return pick_name_grid(&names[0][0], k_factors(), 1, factor, kTitle, int(std::strlen(kTitle))) == 0;
}

// Statistics for a plot, fresh: false (nothing stale plotted) when the analysis refused.
bool plot_statistics() {
    ResultsState& s = results_state();
    return robust_effects_anova(kPlotStatistics, s.title_width, kCumulativePercent, s.separators);
}

void plot_results() {
    ResultsState& s = results_state();
    // Checked before any box opens or statistics are computed, and for all kinds of plot.
    if (k_factors() > kMostPlotFactors) {
        refuse(" Too many factors; estimate \xF3 36 factors at a time.");
        return;
    }
    if (!accumulation()) {
        // Without an accumulation analysis there is one plot of the level means, so no box is
        // shown.
        if (plot_statistics()) plot_level_means(s.separators);
        return;
    }
    const int kind = choose_plot_kind();
    if (kind == 1) {
        if (plot_statistics()) plot_factor_bars(s.separators);
    } else if (kind == 2) {
        // Static, so the factor of the last line plot is offered again on the next visit.
        static int16_t factor = 1;
        while (choose_line_factor(factor)) {
            // The statistics are computed again before each plot, and a refusal ends the whole
            // series, not just this plot.
            if (!plot_statistics()) return;
            plot_cumulative_lines(factor, s.separators);
        }
    }
}

void run_item(uint8_t item) {
    ResultsState& s = results_state();
    switch (item) {
    case kItemDesign:
        // Esc in the display box drops the output and leaves the stored kind as it was. Other
        // analyses skip the question, and the design pages then ignore the kind.
        if (accumulation() && !choose_display_kind(s.display)) return;
        show_design_pages(s.display);
        break;
    case kItemAliases:
        // The limit is checked here, so the alias sheets are not started with more factors than
        // they are offered for.
        if (k_factors() > kMostAliasFactors) refuse(" Use QRX REGRESSION to compute alias matrix.");
        else show_robust_alias_sheets("");
        break;
    case kItemStatistics: show_descriptive_statistics(); break;
    case kItemMeans:
        if (accumulation() && !choose_display_kind(s.display)) return;
        robust_effects_anova(kMarginalMeans, s.title_width, s.display, s.separators);
        break;
    case kItemAnova:
        // For counts in ordered intervals the table is refused, and the user is sent to the
        // probabilities instead.
        if (accumulation()) refuse("ANOVA not appropriate; inspect/plot probabilities to analyze.");
        else robust_effects_anova(kAnalysisOfVariance, s.title_width, s.display, s.separators);
        break;
    // Fixed at cumulative percent whatever display was chosen last, because the accumulation sheet
    // turns these percents into logits.
    case kItemOptimum: robust_effects_anova(kOptimumConditions, s.title_width, kCumulativePercent, s.separators); break;
    case kItemPlot: plot_results(); break;
    default: break;
    }
}

}  // namespace

int robust_results_menu() {
    // Drawn before printing as well, so the printing prompt appears on the finished screen.
    draw_results_screen();
    print_results_summary();
    for (;;) {
        // Each pass redraws everything, since the sheets, boxes and plots of the last output may
        // have covered the screen.
        draw_results_screen();
        menu_step(1, 0, 0);
        prompt(" Select output or <Esc> ");
        uint16_t key = 0;
        const int kind = read_key_code(key);
        // This kind of key leaves the menu and is the one way out of the loop.
        if (kind == 2) return 1;
        if (kind == 1) {
            // Extended keys go to the menu step and never start an output; Enter, a blank or a
            // letter is needed for that.
            menu_step(0, 1, key);
            continue;
        }
        uint8_t letter = uint8_t(key);
        lower_case_char(letter, letter);
        // Enter and blank stop the test early, so the menu is not stepped and the current item
        // runs. A letter first goes through the menu step and runs an output if that handled it.
        if (key == 13 || key == ' ' || menu_step(0, 0, letter) == kMenuHandled) {
            prompt(" Computing ... ");
            run_item(results_state().item);
        }
    }
}

}  // namespace design

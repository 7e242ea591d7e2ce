// The results of a two-level analysis: the sheet texts, the effects sheet with its sorting
// by size, and the estimates with their sums of squares followed by the analysis of
// variance with the two-way toggle.
#include "exp/twolevel/twolevel_analysis.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "exp/design_records.h"
#include "exp/design_spec.h"
#include "exp/twolevel/analysis_parts.h"
#include "exp/twolevel/anova_table.h"
#include "exp/twolevel/effect_sorting.h"
#include "exp/twolevel/normal_plot.h"
#include "exp/twolevel/sheet_texts.h"
#include "exp/twolevel/twolevel_work.h"
#include "host/key_words.h"
#include "modlib/core/output/output_line.h"
#include "modlib/core/output/put_real_auto.h"
#include "modlib/core/output/report_text.h"
#include "modlib/stats/missing_value.h"
#include "modlib/stats/result_markers.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/sheet/scroll_sheet.h"

namespace design {
namespace {

using namespace modlib;

constexpr char kMu = char(0xE6);
constexpr char kSigma = char(0xE5);
constexpr const char* kUnbalanced = "WARNING: Design is not balanced (unequal N)!";
constexpr const char* kMainEffectsTitle = "ANOVA for main effects; interactions are pooled in error";
constexpr const char* kTwoWayTitle = "ANOVA: main effects, 2-way interactions; others in error";

void set8(char* field, const char* text) {
    std::memset(field, ' ', 8);
    std::memcpy(field, text, std::min(std::strlen(text), size_t(8)));
}

// Title lines 2 and 3 and the headings; the title width of the sheets.
int sheet_texts(const EffectSummary& s, int design_width) {
    SheetTextBlock& t = sheet_text_block();
    const DesignWorkArea& area = *design_work();
    clear_output_line();
    const int16_t dependent = design_spec().dependent;
    if (dependent >= 1 && dependent <= kMaxVariables) put_output_text(1, 8, area.names[dependent - 1]);
    put_output_text(9, 2, "; ");
    const char mu[4] = {kMu, ' ', '=', ' '};
    put_output_text(11, 4, mu);
    int16_t column = 15;
    put_real_auto(float(area.means[0]), 8, column, ' ');
    const char sigma[8] = {' ', ' ', ' ', ' ', kSigma, ' ', '=', ' '};
    put_output_text(column, 8, sigma);
    column = int16_t(column + 8);
    put_real_auto(float(area.deviations[0]), 8, column, ' ');
    std::memcpy(t.titles[1], output_line().text, kTitleWidth);
    clear_output_line();
    set_title_line(3, s.balanced ? "" : kUnbalanced);
    set8(t.heading_first[0], " Effect ");
    set8(t.heading_second[0], "Estimate");
    set8(t.heading_first[1], "Sums of ");
    set8(t.heading_second[1], "Squares ");
    set_row_caption("Effect");
    int width = std::max(design_width, 38);
    if (!s.balanced) width = std::max(width, 44);
    return width;
}

int hint_by_effect_size(uint8_t show) {
    if (!show) return 0;
    set_colour_bar();
    write_text_at(1, 1, 13, sheet_toggle_flag() ? " F1-By Effect" : " F1-By Size  ");
    set_colour_normal();
    return 0;
}

int hint_effects_interactions(uint8_t show) {
    if (!show || sheet_toggle_flag() == 0) return 0;
    set_colour_bar();
    write_text_at(1, 1, 23, sheet_toggle_flag() == 1 ? " F1-2-way interactions " : " F1-main effects only  ");
    set_colour_normal();
    return 0;
}

// F1 of the effects sheet: the estimates and labels by decreasing size, or back in effect
// order; the sums of squares stay.
void sort_effects_by_size(int count) {
    AnalysisCells& c = analysis_cells();
    AnalysisTexts& t = analysis_texts();
    show_computing_box(20, 20);
    for (int e = 0; e < count; ++e)
        c.work[e] = double_not_missing(c.estimate[e]) ? c.estimate[e] : double(kNotComputable);
    if (sheet_toggle_flag() == 0) {
        std::memcpy(t.saved_labels, t.labels, sizeof(t.labels[0]) * size_t(count));
        for (int e = 0; e < count; ++e) c.order[e] = int16_t(e + 1);
        heapsort_by_magnitude(count, c.work, c.order);
        for (int e = 0; e < count; ++e) std::memcpy(t.labels[e], t.saved_labels[c.order[e] - 1], kLabelLength);
    } else {
        double natural[kMaxEffects];
        for (int e = 0; e < count; ++e) {
            natural[c.order[e] - 1] = c.work[e];
            std::memcpy(t.labels[c.order[e] - 1], t.saved_labels[c.order[e] - 1], kLabelLength);
        }
        for (int e = 0; e < count; ++e) {
            c.work[e] = natural[e];
            c.order[e] = int16_t(e + 1);
        }
    }
    for (int e = 0; e < count; ++e)
        c.estimate[e] = c.work[e] == double(kNotComputable) ? missing_double() : c.work[e];
    sheet_toggle_flag() = sheet_toggle_flag() ? 0 : 1;
}

ScrollSheetCall effect_sheet_call(int count, int columns, int16_t text_length, int title_width) {
    AnalysisCells& c = analysis_cells();
    AnalysisTexts& t = analysis_texts();
    ScrollSheetCall call;
    call.numbers = c.estimate;
    call.texts = t.cells;
    call.labels_first = &sheet_text_block().heading_first[0][0];
    call.labels_second = &sheet_text_block().heading_second[0][0];
    call.row_labels = &t.labels[0][0];
    call.titles = &sheet_text_block().titles[0][0];
    call.rows_declared = int16_t(columns == 1 ? count : kMaxEffects);
    call.columns_declared = int16_t(columns);
    call.rows_used = int16_t(count);
    call.columns_used = int16_t(columns);
    call.rows_to_show = 16;
    call.columns_to_show = int16_t(columns);
    call.row_label_width = 12;
    call.column_width = int16_t(text_length + 2);
    call.title_width = int16_t(title_width);
    call.heading_mode = 1;
    call.row_label_length = kLabelLength;
    call.text_length = text_length;
    call.column_label_length = 8;
    return call;
}

void effects_sheet(int count, int title_width) {
    const uint8_t kept = sheet_toggle_flag();
    sheet_toggle_flag() = 0;
    show_computing_box(20, 20);
    int8_t flag = 0;
    int16_t text_length = 16;
    uint16_t options = kSheetDoubleCells | kSheetFunctionKeys;
    for (;;) {
        ScrollSheetCall call = effect_sheet_call(count, 1, text_length, title_width);
        call.column_flags = &flag;
        call.options = options;
        call.key_hint = hint_by_effect_size;
        call.row = 1;
        call.column = 1;
        if (show_scrollsheet(call) == 1) break;
        if (call.key_out == host::kScanF1) sort_effects_by_size(count);
        else if (call.key_out == host::kScanF8) text_length = int16_t(24 - text_length);
        else options = kSheetDoubleCells | kSheetFunctionKeys | kSheetPendingKey;
    }
    sheet_toggle_flag() = kept;
}

void estimates_sheet(int count, int title_width) {
    int8_t flags[2] = {0, 0};
    int16_t text_length = 16;
    uint16_t options = kSheetDoubleCells;
    int16_t row = 1, column = 1;
    for (;;) {
        ScrollSheetCall call = effect_sheet_call(count, 2, text_length, title_width);
        call.column_flags = flags;
        call.options = options;
        call.row = row;
        call.column = column;
        if (show_scrollsheet(call) == 1) return;
        row = call.row;
        column = int16_t(std::abs(int(call.column)));
        if (call.key_out == host::kScanF8) text_length = int16_t(24 - text_length);
        else options = kSheetDoubleCells | kSheetPendingKey;
    }
}

void anova_sheets(const EffectSummary& s, int title_width, int resolution) {
    SheetTextBlock& t = sheet_text_block();
    std::memcpy(t.titles[2], t.titles[1], kTitleWidth);
    std::memcpy(t.titles[1], t.titles[0], kTitleWidth);
    const uint8_t kept = sheet_toggle_flag();
    const bool offered = resolution == 0 || resolution >= 5;
    int toggle = 1;
    bool after_other_key = false;
    int16_t row = 1, column = 1;
    bool computed = false;
    AnovaSheet sheet;
    int width = title_width;
    for (;;) {
        if (!computed) {
            // The title says which model the table holds.
            set_title_line(1, toggle == 2 ? kTwoWayTitle : kMainEffectsTitle);
            width = std::max(int(std::strlen(toggle == 2 ? kTwoWayTitle : kMainEffectsTitle)), title_width);
            show_computing_box(20, 20);
            set_colour_window();
            write_text_at(20, 19, 17, " Preparing ANOVA ");
            set_colour_normal();
            sheet = build_anova_table(s, toggle == 2);
            row = column = 1;
            computed = true;
        }
        sheet_toggle_flag() = offered ? uint8_t(toggle) : 0;
        uint16_t options = offered ? (kSheetFunctionKeys | kSheetFlagFormats | kSheetRules)
                                   : (kSheetFlagFormats | kSheetRules);
        if (after_other_key) options = kSheetFunctionKeys | kSheetFlagFormats | kSheetRules | kSheetPendingKey;
        ScrollSheetCall call = anova_sheet_call(sheet, width);
        call.options = options;
        call.key_hint = hint_effects_interactions;
        call.row = row;
        call.column = column;
        if (show_scrollsheet(call) == 1) break;
        row = call.row;
        column = int16_t(std::abs(int(call.column)));
        if (call.key_out == host::kScanF1 && offered) {
            toggle = toggle == 1 ? 2 : 1;
            computed = false;
            after_other_key = false;
        } else if (call.key_out != host::kScanF1 && call.key_out != host::kScanF8) {
            after_other_key = true;
        }
    }
    sheet_toggle_flag() = kept;
}

}  // namespace

uint8_t twolevel_analysis(int option, int title_width, int resolution) {
    clear_output_line();
    const EffectSummary s = compute_effects();
    const int width = sheet_texts(s, title_width);
    if (option == kEffectsSheet) {
        effects_sheet(s.count, width);
    } else if (option == kNormalPlot) {
        twolevel_normal_plot(s.count, s.k);
    } else if (option == kAnalysisOfVariance) {
        estimates_sheet(s.count, width);
        anova_sheets(s, width, resolution);
    }
    return s.balanced;
}

}  // namespace design

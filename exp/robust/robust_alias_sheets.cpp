// The alias structure and the standard interaction table of a robust design as results
// sheets. F1 in either switches between letters and numbers and builds the sheet again.
#include <algorithm>
#include <cstring>
#include <string>

#include "exp/design_records.h"
#include "exp/design_tables.h"
#include "exp/design_work_area.h"
#include "exp/robust/interactions.h"
#include "exp/robust/robust_summary.h"
#include "exp/robust/robust_texts.h"
#include "exp/twolevel/sheet_texts.h"
#include "host/key_words.h"
#include "modlib/ui/sheet/scroll_sheet.h"

namespace design {
namespace {

using namespace modlib;

// Shows two sheets in turn, which effects are confounded with each pair of factors and then the
// interaction table, both through label_sheet. Each pass computes the tables, lets a build
// function fill in the sheet's own part of the call, adds the common settings and shows it. F1
// flips a shared label flag, and the next pass computes with it. If the first computation fails,
// the second sheet is not tried.
constexpr int kRowLabel = 8;

// Fixed-width texts without a closing zero, laid out in the design work area; the sheet finds each
// one by its width.
struct AliasSheetTexts {
    char pair_rows[kMaxPairs][kRowLabel];
    char factor_rows[kMaxAliasFactors][kRowLabel];
    char blank_headings[kMaxAliasFactors][8];
    char short_headings[kMaxAliasFactors][2];
};

AliasSheetTexts& sheet_texts() { return text_layout<AliasSheetTexts>(*design_work()); }

// Held to the table size, so loops over factors stay inside the label arrays even if the catalog
// has more.
int factor_count() { return std::clamp<int>(orthogonal_array_catalog().factors, 0, kMaxAliasFactors); }

// The sheet of one computation, shown until it is left; F1 switches the labels and computes
// again. `build` fills the call's cells, labels and sizes (false: nothing to show). 0 left,
// 1 broken off.
template <class Build>
int label_sheet(int mode, const char* second_title, Build build) {
    AliasSheetTexts& t = sheet_texts();
    // Declared outside the loop, so the cursor keeps its place when the labels are switched.
    int16_t row = 1, column = 1;
    for (;;) {
        // Computed on each pass, because the labels in the tables depend on the flag that F1
        // flips.
        if (interaction_and_aliases(mode) != 0) return 1;
        std::memset(t.blank_headings, ' ', sizeof t.blank_headings);
        ScrollSheetCall call;
        if (!build(call)) return 0;
        set_title_line(2, second_title);
        set_row_caption("Effect");
        call.labels_first = &t.blank_headings[0][0];
        call.titles = &sheet_text_block().titles[0][0];
        call.key_hint = hint_letters_numbers;
        call.options = kSheetFunctionKeys | kSheetCallerTexts | kSheetNoShow | kSheetNoGraph;
        call.title_width = kTitleWidth;
        call.heading_mode = 1;
        call.rows_to_show = 16;
        // Set after build for both sheets, so a build function supplies the declared sizes and the
        // rows used, but not the columns used.
        call.columns_used = call.columns_to_show = int16_t(factor_count());
        call.row_label_width = kRowLabel + 2;
        call.row_label_length = kRowLabel;
        call.row = row;
        call.column = column;
        if (show_scrollsheet(call) == 1) return 0;
        row = call.row;
        // The sign of the returned column is dropped, so it can be passed in again as a position.
        column = int16_t(std::abs(int(call.column)));
        if (call.key_out == host::kScanF1) sheet_toggle_flag() = sheet_toggle_flag() ? 0 : 1;
    }
}

bool build_alias_sheet(ScrollSheetCall& call) {
    AliasTables& a = alias_tables();
    AliasSheetTexts& t = sheet_texts();
    // Each label gives up to two characters, so a row such as "12 x 15" takes 7 of the 8
    // available.
    for (int p = 0; p < a.pairs; ++p)
        set_field_text(t.pair_rows[p], kRowLabel,
                       trimmed_text(a.pair_labels[p][0], 2) + " x " + trimmed_text(a.pair_labels[p][1], 2));
    // Only the first two characters of each label are kept, to fit columns 3 wide.
    for (int f = 0; f < factor_count(); ++f) std::memcpy(t.short_headings[f], a.factor_labels[f], 2);
    set_title_line(1, "Alias Structure");
    set_title_line(3, a.two_level ? "* = completely confounded    p = partially confounded"
                                  : "* = partially or completely confounded");
    call.texts = &a.marks[0][0];
    call.labels_second = &t.short_headings[0][0];
    call.row_labels = &t.pair_rows[0][0];
    // The declared sizes are those of the marks array and set its stride; rows_used limits what is
    // shown.
    call.rows_declared = kMaxPairs;
    call.columns_declared = kMaxAliasFactors;
    call.rows_used = a.pairs;
    call.column_width = 3;
    call.text_length = 1;
    call.column_label_length = 2;
    return true;
}

bool build_interaction_sheet(ScrollSheetCall& call) {
    AliasTables& a = alias_tables();
    AliasSheetTexts& t = sheet_texts();
    // With no interaction to list, label_sheet ends quietly and no empty sheet appears.
    if (a.no_interaction) return false;
    // The same labels name both rows and columns; the rows use a copy in the sheet's texts.
    std::memcpy(t.factor_rows, a.factor_labels, sizeof t.factor_rows);
    set_title_line(1, "Standard Interaction Table");
    set_title_line(3, "(Partially confounded effects are omitted)");
    call.texts = &a.table[0][0][0];
    call.labels_second = &a.factor_labels[0][0];
    call.row_labels = &t.factor_rows[0][0];
    call.rows_declared = kMaxAliasFactors;
    call.columns_declared = kMaxAliasFactors;
    call.rows_used = int16_t(factor_count());
    call.column_width = 9;
    call.text_length = 8;
    call.column_label_length = 8;
    return true;
}

}  // namespace

void show_robust_alias_sheets(const char* second_title) {
    // Leaving the first sheet normally returns 0 and leads on to the second.
    if (label_sheet(1, second_title, build_alias_sheet) != 0) return;
    label_sheet(2, second_title, build_interaction_sheet);
}

}  // namespace design

// The alias sheets of the two-level summary: the aliases of the main effects and two-factor
// interactions (action a), the alias matrix (m), the fraction generators (f) and the block
// generators (b). F1 switches between letters and numbers on each of them.
#include <algorithm>
#include <cstring>
#include <span>
#include <string>

#include "exp/design_records.h"
#include "exp/design_work_area.h"
#include "exp/twolevel/alias_structure.h"
#include "exp/twolevel/effect_words.h"
#include "exp/twolevel/sheet_texts.h"
#include "exp/twolevel/summary_actions.h"
#include "exp/twolevel/twolevel_work.h"
#include "host/key_words.h"
#include "modlib/core/session/colour_table.h"
#include "modlib/stats/bit_matrix.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/sheet/scroll_sheet.h"

namespace design {
namespace {

using namespace modlib;

void refuse(const char* text) {
    beep_times(1);
    show_message_wait_key(int(std::strlen(text)), text);
}

// A fraction is needed: false (with the message) for a full factorial or a design that the
// data did not match.
bool fraction_available(const char* not_standard) {
    const TwoLevelParameters& p = twolevel_parameters();
    if (!p.standard) {
        refuse(not_standard);
        return false;
    }
    if (p.p < 1) {
        refuse(" No fractional design was specified ");
        return false;
    }
    return true;
}

void sheet_titles(const char* first) {
    const TwoLevelParameters& p = twolevel_parameters();
    SheetTextBlock& t = sheet_text_block();
    set_title_line(1, first);
    twolevel_design_title(t.titles[1], p.k, p.p, p.resolution, p.standard != 0);
    set_title_line(3, letters_numbers_line(sheet_toggle_flag() != 0));
}

// A sheet that F1 rebuilds with letters and numbers exchanged; build() fills the call.
template <class Build>
void run_toggle_sheet(Build build) {
    int16_t row = 1, column = 1;
    for (;;) {
        ScrollSheetCall call;
        build(call);
        call.titles = &sheet_text_block().titles[0][0];
        call.output_device = nullptr;
        call.key_hint = hint_letters_numbers;
        call.options |= kSheetFunctionKeys;
        call.row = row;
        call.column = column;
        if (show_scrollsheet(call) == 1) return;
        row = call.row;
        column = int16_t(std::abs(int(call.column)));
        if (call.key_out == host::kScanF1) sheet_toggle_flag() = sheet_toggle_flag() ? 0 : 1;
    }
}

void set8(char* field, const std::string& text, int width = 8) {
    std::memset(field, ' ', size_t(width));
    std::memcpy(field, text.data(), std::min(text.size(), size_t(width)));
}

// The cell routine of the alias matrix: marked cells in the highlight colour.
const uint8_t* alias_matrix_cell(int16_t row, int16_t column, uint8_t, uint8_t) {
    static uint8_t attribute;
    attribute = colour_attribute(matrix_bit_is_set(row, column) && row != column ? kColourHighlight
                                                                                 : kColourNormal);
    return &attribute;
}

}  // namespace

void show_alias_table() {
    if (!fraction_available(" Not a standard design; aliases not available. ")) return;
    const TwoLevelParameters& p = twolevel_parameters();
    DesignWorkArea& area = *design_work();
    struct Texts {
        char row_labels[kMaxFactors + kMaxPairs][8];
        char column_labels[kMaxWords][8];
        char column_blank[kMaxWords][8];
        int8_t flags[kMaxWords];
        char cells[kAliasTextLimit];
    };
    Texts& t = text_layout<Texts>(area);
    const std::span<float> numbers = sheet_numbers(area);
    set_row_caption("Factor");
    run_toggle_sheet([&](ScrollSheetCall& call) {
        show_computing_box(20, 20);
        AliasTable table;
        table.texts = t.cells;
        table.numbers = numbers.data();
        table.column_flags = t.flags;
        table.row_labels = &t.row_labels[0][0];
        table.column_labels = &t.column_labels[0][0];
        compute_alias_structure(p.k, p.words, sheet_toggle_flag() != 0, twolevel_work().relation,
                                factor_variable_names(), table);
        std::memset(t.column_blank, ' ', sizeof t.column_blank);
        sheet_titles("Aliases of Main Effects & Interactions");
        const int s = table.cell_width;
        call.numbers = numbers.data();
        call.texts = t.cells;
        call.column_flags = t.flags;
        call.labels_first = &t.column_blank[0][0];
        call.labels_second = &t.column_labels[0][0];
        call.row_labels = &t.row_labels[0][0];
        call.rows_declared = call.rows_used = int16_t(table.rows);
        call.columns_declared = call.columns_used = int16_t(table.columns);
        call.rows_to_show = 16;
        call.columns_to_show = int16_t(s == 14 ? 3 : std::max(68 / (s + 2), 1));
        call.row_label_width = 10;
        call.column_width = int16_t(s + 1);
        call.title_width = kTitleWidth;
        call.heading_mode = 1;
        call.row_label_length = 8;
        call.text_length = int16_t(s);
        call.column_label_length = 8;
        call.options = kSheetFlagFormats | kSheetNoShow | kSheetNoGraph;
    });
}

void show_alias_matrix() {
    const TwoLevelParameters& p = twolevel_parameters();
    DesignWorkArea& area = *design_work();
    constexpr int kCellText = 5;
    struct Texts {
        char row_labels[kMaxAliasMatrix][8];
        char heading_first[kMaxAliasMatrix][4];
        char heading_second[kMaxAliasMatrix][4];
        char cells[kMaxAliasMatrix * kMaxAliasMatrix * kCellText];
    };
    Texts& t = text_layout<Texts>(area);
    const std::span<float> cells = sheet_numbers(area);
    set_row_caption("Factor");
    run_toggle_sheet([&](ScrollSheetCall& call) {
        show_computing_box(20, 20);
        AliasMatrix m;
        m.cells = cells.data();
        m.row_labels = &t.row_labels[0][0];
        m.heading_first = &t.heading_first[0][0];
        m.heading_second = &t.heading_second[0][0];
        compute_alias_matrix(sheet_toggle_flag() != 0, p, factor_variable_names(), m);
        sheet_titles("Alias Matrix");
        call.numbers = cells.data();
        call.texts = t.cells;
        call.labels_first = &t.heading_first[0][0];
        call.labels_second = &t.heading_second[0][0];
        call.row_labels = &t.row_labels[0][0];
        call.rows_declared = call.rows_used = int16_t(m.dimension);
        call.columns_declared = call.columns_used = int16_t(m.dimension);
        call.rows_to_show = 16;
        call.columns_to_show = 12;
        call.row_label_width = 10;
        call.column_width = 5;
        call.title_width = kTitleWidth;
        call.heading_mode = 1;
        call.row_label_length = 8;
        call.text_length = kCellText;
        call.column_label_length = 4;
        call.options = kSheetHighlight | kSheetNoGraph;
        call.cell_routine = alias_matrix_cell;
    });
}

namespace {

// One column of generator words: as letters, or the decimal word as a number.
void generator_sheet(const char* title, const char* column_heading, const char* row_caption,
                     int first_word, int count, bool rows_are_factors) {
    const TwoLevelParameters& p = twolevel_parameters();
    DesignWorkArea& area = *design_work();
    struct Texts {
        char row_labels[kMaxGenerators][8];
        char heading_first[1][8];
        char heading_second[1][8];
        int8_t flags[1];
        char cells[kMaxGenerators][8];
    };
    Texts& t = text_layout<Texts>(area);
    const std::span<float> numbers = sheet_numbers(area);
    set_row_caption(row_caption);
    run_toggle_sheet([&](ScrollSheetCall& call) {
        const bool letters = sheet_toggle_flag() != 0;
        for (int i = 0; i < count; ++i) {
            const int32_t word = twolevel_work().generator_words[first_word + i];
            const int label = rows_are_factors ? p.k - p.p + i + 1 : i + 1;
            set8(t.row_labels[i], rows_are_factors && letters ? std::string(1, factor_letter(label))
                                                              : std::to_string(label));
            EffectList list;
            split_effect_word(word, list);
            char text[8];
            effect_text(list, true, text, 8);
            set8(t.cells[i], letters ? std::string(text, 8) : std::to_string(word));
            numbers[i] = 0.0f;
        }
        t.flags[0] = -100;
        set8(t.heading_first[0], "");
        set8(t.heading_second[0], column_heading);
        sheet_titles(title);
        call.numbers = numbers.data();
        call.texts = &t.cells[0][0];
        call.column_flags = t.flags;
        call.labels_first = t.heading_first[0];
        call.labels_second = t.heading_second[0];
        call.row_labels = &t.row_labels[0][0];
        call.rows_declared = call.rows_used = int16_t(count);
        call.columns_declared = call.columns_used = 1;
        call.rows_to_show = 16;
        call.columns_to_show = 1;
        call.row_label_width = 10;
        call.column_width = 10;
        call.title_width = kTitleWidth;
        call.heading_mode = 1;
        call.row_label_length = 8;
        call.text_length = 8;
        call.column_label_length = 8;
        call.options = kSheetFlagFormats | kSheetNoShow | kSheetNoGraph;
    });
}

}  // namespace

void show_fraction_generators() {
    if (!fraction_available(" Not a standard design; design generators not available. ")) return;
    const TwoLevelParameters& p = twolevel_parameters();
    generator_sheet("Fractional Design Generators", " Alias  ", "Factor", 2, p.p, true);
}

void show_block_generators() {
    const TwoLevelParameters& p = twolevel_parameters();
    if (p.blocks <= 1) {
        refuse(" There is no blocking in this design ");
        return;
    }
    if (!p.standard) {
        refuse(" Not a standard design; block generators not available. ");
        return;
    }
    generator_sheet("Blocking Generators", "Generat.", "Block", 0, p.blocks == 4 ? 2 : 1, false);
}

}  // namespace design

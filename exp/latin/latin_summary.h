// The DESIGN SUMMARY of a Latin design: generation from the stored squares, the key
// figures on the screen and in the report, the design sheet by runs with its display
// options and run orders, saving, the picture of the square, and in analysis mode the
// results.
#pragma once

#include <cstdint>

namespace design {

// Always 1, when the user leaves with Esc.
int latin_square_summary();

// The design table and the run order of the squares chosen in the LatinSquareTable.
void generate_latin_design();

// True for the letters of the results menu ("m", "p", "v").
bool is_latin_results_key(uint16_t key);

// The summary's display state, kept for the run of the module.
struct LatinSummaryState {
    int16_t order_mode = 1;      // 1 standard, 2 random
    int16_t extra_columns = 0;   // blank columns (generate) or dependent columns (analysis)
    bool first_display = true;
};
LatinSummaryState& latin_summary_state();

// The sheets of the summary's items d and l.
void show_latin_design_sheet();
void show_actual_latin_square();

// Key hint of the square sheets: " F1-numbers " while letters are shown, else
// " F1-letters "; none for a plain Latin square in analysis mode.
int hint_latin_letters_numbers(uint8_t show);

}  // namespace design

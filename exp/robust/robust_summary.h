// The design summary of a generated orthogonal array: the array generated, its key figures
// on the screen and in the report, and the actions: the design sheet (letters or numbers,
// blank response columns, standard or random run order), saving the design, and the alias
// structure with the standard interaction table.
#pragma once

#include <cstdint>
#include <string>

namespace design {

constexpr int kSummaryPromptRow = 16;

// What the design sheet shows: the run order (1 standard, 2 random; standard at the start of
// each summary) and the blank response columns after the factors (kept for the module's run).
struct RobustDisplay {
    int16_t order_mode = 1;
    int16_t blank_columns = 0;
};
RobustDisplay& robust_display();

// 1 (back to the panel).
int robust_design_summary();

// The sheet's second title line: the array's name and its factors and levels (at most 62
// characters, blank-filled); its length.
int robust_title(char* title62);

// The factors and levels after "No. of factors: NN; ": "all factors have   2 levels", or
// both level counts of a mixed array.
std::string robust_levels_text();

// The design sheet and its options box: 1 letters/numbers, 2 blank columns, 3 order; 0 Esc.
void show_robust_design_sheet();
int robust_display_options(bool letters, int16_t order_mode);

// Standard (1) or random (2) order of the run order over `runs` runs.
void order_array_runs(int16_t mode, uint8_t* run_order, int runs);

// The alias sheet and, when it names a column, the standard interaction table, with F1
// switching letters and numbers; title line 2 of both is the text given.
void show_robust_alias_sheets(const char* second_title);

}  // namespace design

// The ranked table of the Pareto analysis: the categories in descending order of value
// (equal values in their code-list order) with the running total and the percentages, its
// row labels and listing texts; shown as the chart summary in the results sheet.
#pragma once

#include <cstdint>

#include "qua/special/pareto/pareto_tally.h"

namespace qua {

constexpr int kParetoColumns = 4;
constexpr int kParetoLabelChars = 20;
constexpr int kParetoTitleLength = 62;

struct ParetoTable {
    int16_t rows = 0;  // n
    double cells[kParetoCategories * kParetoColumns] = {};
    char cell_texts[kParetoCategories * kParetoColumns][16] = {};
    // Row labels back to back, label_width characters each: 8, or 20 for the case names of
    // aggregated data.
    char row_labels[kParetoCategories * kParetoLabelChars] = {};
    int16_t label_width = 8;
    char titles[3][kParetoTitleLength] = {};
    char headings_first[kParetoColumns][8] = {};
    char headings_second[kParetoColumns][8] = {};
    int8_t display_codes[kParetoColumns] = {};

    // Row r and column j, 1-based.
    double& at(int r, int j) { return cells[(j - 1) * rows + (r - 1)]; }
    double at(int r, int j) const { return cells[(j - 1) * rows + (r - 1)]; }
    char* label(int r) { return row_labels + (r - 1) * label_width; }
    const char* label(int r) const { return row_labels + (r - 1) * label_width; }
};

ParetoTable& pareto_result_table();

constexpr int16_t kParetoForChart = 1;
constexpr int16_t kParetoSummary = 2;

// Sorts the categories and fills the table; action 2 then shows it in the results sheet
// (F8 switches the columns between 8 and 16 characters).
void pareto_table(int16_t action);

// Sorts the tally's order (set to 1 .. n beforehand) by descending value, stably.
void sort_pareto_order(ParetoTally& t);

}  // namespace qua

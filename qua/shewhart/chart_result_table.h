// The per-sample result table of a chart: one row per sample with the plotted value, its
// companions and the sample's lower and upper control limit, column after column (4-byte
// reals; a cell without a value holds the missing value), with the texts of its listing in
// the results sheet. The chart routines write into one table; a plot of two charts takes the
// X chart's rows into the second table first.
#pragma once

#include <cstdint>

namespace qua {

constexpr int kResultRows = 1000;
constexpr int kResultColumns = 5;
// The most columns a table holds (the regression chart's summary has six).
constexpr int kMaxResultColumns = 6;
constexpr int kListingPageRows = 500;  // a listing shows at most this many rows at a time
constexpr int kTitleLineLength = 62;
constexpr int kCellTextLength = 8;
// Columns of a variable chart's table and of an attribute chart's plot table.
constexpr int kValueColumn = 1;
constexpr int kLclColumn = 4;
constexpr int kUclColumn = 5;

struct ChartResultTable {
    int16_t rows = 0;     // R: the rows of each column as stored (the column stride)
    int16_t columns = kResultColumns;
    float cells[kResultRows * kMaxResultColumns] = {};
    char cell_texts[kResultRows * kMaxResultColumns][kCellTextLength] = {};  // as the sheet shows them
    char row_labels[kResultRows][kCellTextLength] = {};
    char titles[3][kTitleLineLength] = {};
    char headings_first[kMaxResultColumns][kCellTextLength] = {};
    char headings_second[kMaxResultColumns][kCellTextLength] = {};
    int8_t display_codes[kMaxResultColumns] = {};  // negative: whole numbers
    int16_t title_width = 10;

    // Row i and column j, 1-based.
    float& at(int i, int j) { return cells[(j - 1) * rows + (i - 1)]; }
    float at(int i, int j) const { return cells[(j - 1) * rows + (i - 1)]; }
    // The listing's texts blank, the table `rows` by `columns`.
    void reset(int16_t rows_, int16_t columns_);
    // Copies the text into title line k (1 to 3), blank-padded.
    void set_title(int k, const char* text);
    void set_heading(int column, const char* first, const char* second);
};

ChartResultTable& chart_result_table();
ChartResultTable& second_result_table();

// The results sheet's display code of a column of whole numbers (in the cell's 8 places).
constexpr int8_t kWholeNumbers = -kCellTextLength;

}  // namespace qua

// The chart tables.
#include "qua/shewhart/chart_result_table.h"

#include <algorithm>
#include <cstring>

namespace qua {
namespace {

void fill_text(char* field, int length, const char* text) {
    std::memset(field, ' ', size_t(length));
    if (text) std::memcpy(field, text, std::min(std::strlen(text), size_t(length)));
}

}  // namespace

void ChartResultTable::reset(int16_t rows_, int16_t columns_) {
    rows = std::clamp<int16_t>(rows_, 0, kResultRows);
    columns = std::clamp<int16_t>(columns_, 1, kMaxResultColumns);
    std::memset(row_labels, ' ', sizeof row_labels);
    std::memset(titles, ' ', sizeof titles);
    std::memset(headings_first, ' ', sizeof headings_first);
    std::memset(headings_second, ' ', sizeof headings_second);
    std::memset(display_codes, 0, sizeof display_codes);
    title_width = 10;
}

void ChartResultTable::set_title(int k, const char* text) {
    if (k >= 1 && k <= 3) fill_text(titles[k - 1], kTitleLineLength, text);
}

void ChartResultTable::set_heading(int column, const char* first, const char* second) {
    if (column < 1 || column > kMaxResultColumns) return;
    fill_text(headings_first[column - 1], kCellTextLength, first);
    fill_text(headings_second[column - 1], kCellTextLength, second);
}

ChartResultTable& chart_result_table() {
    static ChartResultTable t;
    return t;
}

ChartResultTable& second_result_table() {
    static ChartResultTable t;
    return t;
}

}  // namespace qua

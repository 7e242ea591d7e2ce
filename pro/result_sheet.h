// A table of the process module's results as the results sheet shows it: values by column
// (4- or 8-byte reals), cell texts, row labels, two heading lines per column, three title
// lines and the heading of the row labels, kept together so that each result only fills it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "modlib/ui/sheet/scroll_sheet.h"

namespace process {

constexpr int kSheetTitleChars = 62;
constexpr int kSheetHeadingChars = 8;

// A results sheet's key hint: the text at row 1, column 1 in the bar colour when show is 1.
int draw_key_hint(uint8_t show, const char* text);

class ResultSheet {
public:
    // rows x columns cells of `cell_length` characters; row labels of `label_length`; column
    // headings of `heading_length` characters a line.
    ResultSheet(int rows, int columns, int label_length, int cell_length, bool eight_bytes = false,
                int heading_length = kSheetHeadingChars);

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    // 1-based cells.
    float& value(int r, int c) { return values_[index(r, c)]; }
    double& value8(int r, int c) { return doubles_[index(r, c)]; }
    char* text(int r, int c) { return texts_.data() + index(r, c) * cell_length_; }
    void set_text(int r, int c, const char* text);
    void set_row_label(int r, const char* text);
    void set_row_label(int r, const char* text, int length);
    void set_heading(int c, const char* first, const char* second);
    // Line 1 to 3, blank-padded to 62.
    void set_title(int line, const char* text);
    void set_title(int line, const char* text, int length);
    // The heading of the row labels, its first line (shown only when not empty) and second.
    void set_label_heading(const char* first, const char* second);
    // Per column: 0 automatic, negative whole numbers in -flag columns (with kSheetFlagFormats).
    void set_column_flag(int c, int8_t flag) { flags_[size_t(c - 1)] = flag; }
    void set_rows_used(int rows) { rows_used_ = rows; }

    // Shows the sheet, its titles as wide as the longest: 1 when the user left it, else 0
    // with the command key in key().
    int16_t show(uint16_t options, modlib::SheetKeyHint hint = nullptr);
    int16_t key() const { return key_; }
    // The cell width the sheet gives each column (at least the text length + 1).
    void set_column_width(int width) { column_width_ = width; }

private:
    size_t index(int r, int c) const { return size_t(c - 1) * size_t(rows_) + size_t(r - 1); }

    int rows_, columns_, label_length_, cell_length_, heading_length_;
    bool eight_bytes_;
    int rows_used_;
    int column_width_ = 0;
    std::vector<float> values_;
    std::vector<double> doubles_;
    std::vector<char> texts_;
    std::vector<char> row_labels_;
    std::vector<char> heading1_, heading2_;
    std::vector<int8_t> flags_;
    char titles_[3 * kSheetTitleChars];
    std::string label_heading_[2];
    int16_t key_ = 0;
};

}  // namespace process

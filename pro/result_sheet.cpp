// Result tables of the process module in the results sheet.
#include "pro/result_sheet.h"

#include <algorithm>
#include <cstring>

#include "modlib/ui/screen/text_screen.h"

namespace process {
namespace {

using namespace modlib;

// The text blank-padded into `length` characters.
void put_padded(char* out, int length, const char* text, int text_length) {
    std::memset(out, ' ', size_t(length));
    std::memcpy(out, text, size_t(std::clamp(text_length, 0, length)));
}

}  // namespace

int draw_key_hint(uint8_t show, const char* text) {
    if (!show || !text) return 0;
    set_colour_bar();
    write_text_at(1, 1, int(std::strlen(text)), text);
    set_colour_normal();
    return 0;
}

ResultSheet::ResultSheet(int rows, int columns, int label_length, int cell_length, bool eight_bytes,
                         int heading_length)
    : rows_(std::max(rows, 1)),
      columns_(std::max(columns, 1)),
      label_length_(label_length),
      cell_length_(cell_length),
      heading_length_(heading_length),
      eight_bytes_(eight_bytes),
      rows_used_(rows),
      values_(size_t(rows_) * size_t(columns_), 0.0f),
      doubles_(eight_bytes ? size_t(rows_) * size_t(columns_) : 0, 0.0),
      texts_(size_t(rows_) * size_t(columns_) * size_t(cell_length), ' '),
      row_labels_(size_t(rows_) * size_t(label_length), ' '),
      heading1_(size_t(columns_) * size_t(heading_length), ' '),
      heading2_(size_t(columns_) * size_t(heading_length), ' '),
      flags_(size_t(columns_), 0) {
    std::memset(titles_, ' ', sizeof titles_);
}

void ResultSheet::set_text(int r, int c, const char* text) {
    put_padded(this->text(r, c), cell_length_, text, int(std::strlen(text)));
}

void ResultSheet::set_row_label(int r, const char* text) { set_row_label(r, text, int(std::strlen(text))); }

void ResultSheet::set_row_label(int r, const char* text, int length) {
    put_padded(row_labels_.data() + size_t(r - 1) * size_t(label_length_), label_length_, text, length);
}

void ResultSheet::set_heading(int c, const char* first, const char* second) {
    put_padded(heading1_.data() + size_t(c - 1) * size_t(heading_length_), heading_length_, first,
               int(std::strlen(first)));
    put_padded(heading2_.data() + size_t(c - 1) * size_t(heading_length_), heading_length_, second,
               int(std::strlen(second)));
}

void ResultSheet::set_title(int line, const char* text) { set_title(line, text, int(std::strlen(text))); }

void ResultSheet::set_title(int line, const char* text, int length) {
    put_padded(titles_ + (line - 1) * kSheetTitleChars, kSheetTitleChars, text, length);
}

void ResultSheet::set_label_heading(const char* first, const char* second) {
    label_heading_[0] = first;
    label_heading_[1] = second;
}

int16_t ResultSheet::show(uint16_t options, SheetKeyHint hint) {
    SheetHeadings& h = sheet_headings();
    std::memset(h.heading, ' ', sizeof h.heading);
    put_padded(h.heading[0], kSheetHeadingLength, label_heading_[0].data(), int(label_heading_[0].size()));
    put_padded(h.heading[2], kSheetHeadingLength, label_heading_[1].data(), int(label_heading_[1].size()));
    ScrollSheetCall call;
    call.numbers = eight_bytes_ ? static_cast<void*>(doubles_.data()) : static_cast<void*>(values_.data());
    call.texts = texts_.data();
    call.column_flags = flags_.data();
    call.labels_first = heading1_.data();
    call.labels_second = heading2_.data();
    call.row_labels = row_labels_.data();
    call.titles = titles_;
    call.rows_declared = int16_t(rows_);
    call.columns_declared = int16_t(columns_);
    call.rows_used = int16_t(std::clamp(rows_used_, 0, rows_));
    call.columns_used = int16_t(columns_);
    call.rows_to_show = 15;
    call.columns_to_show = int16_t(columns_);
    call.row_label_width = int16_t(label_length_ + 2);
    call.column_width = int16_t(std::max(column_width_, cell_length_ + 1));
    int title_width = 0;
    for (int line = 0; line < 3; ++line)
        for (int k = kSheetTitleChars; k > title_width; --k)
            if (titles_[line * kSheetTitleChars + k - 1] != ' ') {
                title_width = k;
                break;
            }
    call.title_width = int16_t(title_width);
    call.heading_mode = 1;
    call.row_label_length = int16_t(label_length_);
    call.text_length = int16_t(cell_length_);
    call.column_label_length = int16_t(heading_length_);
    call.options = uint16_t(options | (eight_bytes_ ? kSheetDoubleCells : 0));
    call.key_hint = hint;
    call.row = 1;
    call.column = 1;
    const int16_t result = show_scrollsheet(call);
    key_ = call.key_out;
    return result;
}

}  // namespace process

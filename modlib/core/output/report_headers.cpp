// The report headers: data-file line, case counts and the variable list.
#include "modlib/core/output/report_headers.h"

#include <algorithm>
#include <cstring>

#include "modlib/core/data/file_layout.h"
#include "modlib/core/data/value_labels.h"
#include "modlib/core/dos/dos_layer.h"
#include "modlib/core/dos/text_utils.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/output/box_chars.h"
#include "modlib/core/output/number_format.h"
#include "modlib/core/output/output_device.h"
#include "modlib/core/output/report_page.h"
#include "modlib/core/output/report_text.h"
#include "modlib/core/session/session_block.h"

namespace modlib {
namespace {

constexpr int kGridCell = 26;
constexpr int kListRight = 79;   // the frame's right bar in the list layouts
// Where a variable's name stands in its line: the labelled list's one column further right.
constexpr int16_t kMediumNameColumn = 12;
constexpr int16_t kLabelledNameColumn = 13;
constexpr int kCodeDecimals = 3; // most decimals of a missing-data code or a label value
constexpr int32_t kLabelCacheBytes = 4096;

// One value label of a variable as the list prints it.
struct ValueLabel {
    float value = 0;
    char label[kLabelLength];
    char text[kMaxLabelTextLength];  // blank-padded; blank when the label has no text
};

// The open data file's long names and value labels for one printed list: the label index
// is read once and the labels come through the label cache, in an arena block of its own
// that is given back with the list.
class FileLabels {
public:
    FileLabels() {
        const FileLayout& l = file_layout();
        const int unit = session_block().data_unit;
        handle_ = unit_number_invalid(unit) ? int16_t(-1) : unit_table().handle[unit - 1];
        long_names_ = l.has_long_names != 0;
        labels_ = l.has_value_labels != 0 || l.has_label_texts != 0;
        if (!labels_ || handle_ < 0) return;
        cache_ = dos_allocate(uint16_t(kLabelCacheBytes / 16));
        dos_error_word() = 0;
        usable_ = cache_ != 0 &&
                  load_label_index(handle_, session_block().variable_count, counts_, offsets_,
                                   cache_, kLabelCacheBytes) == 0;
    }
    ~FileLabels() {
        if (cache_ != 0) dos_free(cache_);
        dos_error_word() = 0;
    }
    FileLabels(const FileLabels&) = delete;
    FileLabels& operator=(const FileLabels&) = delete;

    bool has_long_names() const { return long_names_; }
    bool has_labels() const { return labels_; }

    // The variable's 40-character long name, blank when it has none.
    void long_name(int16_t var, char* text40) const {
        std::memset(text40, ' ', kMaxLongNameLength);
        int length = 0;
        if (long_names_) long_name_of(handle_, var, length, text40);
    }
    // The labels of the variable (made current for label()), or -1 when they cannot be read.
    int count(int16_t var) {
        if (!usable_) return -1;
        int owner = var;
        const int r = locate_labels(owner, counts_, offsets_);
        if (r == 1) return 0;
        if (r != 0) return -1;
        text_offset_ = -1;
        int32_t offset = -1;
        if (label_text_offset(handle_, owner, offset) == 0) text_offset_ = offset;
        return label_cache().current_count;
    }
    // Label `index` (0-based) of the variable count() made current: 0, or 1 on a read error.
    int label(int index, ValueLabel& out) const {
        int width = 0;
        int16_t link = -1;
        if (label_entry(index + 1, out.value, out.label, width, link) != 0) return 1;
        int length = 0;
        label_text_of(handle_, text_offset_, link, length, out.text);
        return 0;
    }

private:
    int16_t handle_ = -1;
    bool long_names_ = false;
    bool labels_ = false;
    bool usable_ = false;
    uint32_t cache_ = 0;
    int32_t text_offset_ = -1;
    int16_t counts_[kMaxVariables]{};
    int32_t offsets_[kMaxVariables]{};
};

int16_t running_column() { return number_format().running_column; }
void set_running_column(int column) { number_format().running_column = int16_t(column); }

void put_number(int16_t column, int32_t value, int16_t width) {
    int16_t written = 0;
    format_integer(value, width, written, column, kFlagOutputLine);
}

// A value in a field of the width: whole values without a point, others with the decimals
// that fit (at most three).
void put_value(int16_t column, const RealValue& value, int16_t width) {
    int16_t decimals = kCodeDecimals;
    if (value.special == 0) auto_decimals(&value.x, 8, width, decimals);
    int16_t written = 0;
    format_real_field(value, width, decimals, kPrecisionLine, false, written, column,
                      kFlagOutputLine | kFlagPointIfFraction);
}

RealValue data_value(const void* values, int16_t value_size, int16_t variable) {
    const auto* bytes = static_cast<const unsigned char*>(values) + (variable - 1) * value_size;
    if (value_size == 8) {
        double v;
        std::memcpy(&v, bytes, sizeof v);
        return real_from_double(v);
    }
    float v;
    std::memcpy(&v, bytes, sizeof v);
    return real_from_single(v);
}

bool valid_variable(const VariableListSource& v, int16_t var) { return var >= 1 && var <= v.slots; }

// No room for one more line and the frame's closing rule before the page ends.
bool page_nearly_full() {
    const auto& d = output_device();
    return d.lines_used + 2 >= d.lines_per_page;
}

// A frame rule from column 1 to `right` with tees every `step` columns (0: none).
void emit_frame_rule(int left, int tee, int right_char, int right, int step) {
    put_rule_in_line(right);
    fill_output_columns(1, 1, box_char(left));
    if (step > 0)
        for (int c = 1 + step; c < right; c += step) fill_output_columns(int16_t(c), 1, box_char(tee));
    fill_output_columns(int16_t(right), 1, box_char(right_char));
    emit_output_line();
}

void open_frame(int right, int step) { emit_frame_rule(kBoxTopLeft, kBoxTopTee, kBoxTopRight, right, step); }
void close_frame(int right, int step) {
    emit_frame_rule(kBoxBottomLeft, kBoxBottomTee, kBoxBottomRight, right, step);
}
void break_frame(int right, int step) {
    close_frame(right, step);
    page_eject();
    open_frame(right, step);
}

void print_grid(const VariableListSource& v) {
    const int per_row = std::min<int>((output_line_width() + 2) / kGridCell, v.count);
    const int right = kGridCell * per_row + 1;
    output_device().right_border_column = int16_t(right);
    const char bar = box_char(kBoxVertical);
    open_frame(right, kGridCell);
    for (int first = 0; first < v.count; first += per_row) {
        clear_output_line();
        fill_output_columns(1, 1, bar);
        for (int k = 0; k < per_row; ++k) {
            const int c = 3 + kGridCell * k;
            fill_output_columns(int16_t(c + 24), 1, bar);
            if (first + k >= v.count) continue;
            const int16_t var = v.numbers[first + k];
            if (!valid_variable(v, var)) continue;
            put_number(int16_t(c), var, 3);
            put_output_text(int16_t(c + 4), 8, v.names[var - 1]);
            put_output_text(int16_t(c + 13), 1, "(");
            put_value(int16_t(c + 14), data_value(v.missing_codes, v.value_size, var), 8);
            put_output_text(int16_t(c + 22), 1, ")");
        }
        emit_output_line();
        if (first + per_row < v.count && page_nearly_full()) break_frame(right, kGridCell);
    }
    close_frame(right, kGridCell);
}

// A variable's line of the framed lists: "var.", its number and name (the name at
// name_column, the number and ": " before it), its long name and its missing-data code.
void print_variable_line(const VariableListSource& v, const FileLabels& file, int16_t var,
                         int16_t name_column) {
    const char bar = box_char(kBoxVertical);
    char long_name[kMaxLongNameLength];
    file.long_name(var, long_name);
    clear_output_line();
    fill_output_columns(1, 1, bar);
    put_output_text(3, 4, "var.");
    put_number(int16_t(name_column - 5), var, 3);
    put_output_text(int16_t(name_column - 2), 2, ": ");
    put_output_text(name_column, 8, v.names[var - 1]);
    put_output_text(23, 40, long_name);
    put_output_text(65, 4, "MD: ");
    put_value(69, data_value(v.missing_codes, v.value_size, var), 9);
    fill_output_columns(kListRight, 1, bar);
    emit_output_line();
}

void print_medium_list(const VariableListSource& v, const FileLabels& file) {
    const auto& d = output_device();
    if (d.lines_used + std::min<int>(v.count, 2) + 2 > d.lines_per_page) page_eject();
    open_frame(kListRight, 0);
    for (int i = 0; i < v.count; ++i) {
        const int16_t var = v.numbers[i];
        if (!valid_variable(v, var)) continue;
        print_variable_line(v, file, var, kMediumNameColumn);
        if (i + 1 < v.count && page_nearly_full()) break_frame(kListRight, 0);
    }
    close_frame(kListRight, 0);
}

// 0, or 1 when a label could not be read.
int print_labelled_variable(const VariableListSource& v, const FileLabels& file, int16_t var,
                            int labels) {
    print_variable_line(v, file, var, kLabelledNameColumn);
    const char bar = box_char(kBoxVertical);
    for (int k = 0; k < labels; ++k) {
        if (page_nearly_full()) break_frame(kListRight, 0);
        ValueLabel label;
        if (file.label(k, label) != 0) return 1;
        clear_output_line();
        fill_output_columns(1, 1, bar);
        put_value(17, real_from_single(label.value), 8);
        put_output_text(27, 8, label.label);
        put_output_text(38, 40, label.text);
        fill_output_columns(kListRight, 1, bar);
        emit_output_line();
    }
    return 0;
}

void print_long_list(const VariableListSource& v, FileLabels& file) {
    const auto& d = output_device();
    bool frame_open = false;
    for (int i = 0; i < v.count; ++i) {
        const int16_t var = v.numbers[i];
        if (!valid_variable(v, var)) continue;
        int labels = 0;
        if (file.has_labels()) {
            labels = file.count(var);
            if (labels < 0) break;
        }
        const int block = labels + 4;
        const bool fits_here = d.lines_used + block <= d.lines_per_page;
        const bool fits_empty = kHeaderLines + block <= d.lines_per_page;
        if (!fits_here && fits_empty) {
            if (frame_open) close_frame(kListRight, 0);
            page_eject();
            frame_open = false;
        }
        if (!frame_open) {
            open_frame(kListRight, 0);
            frame_open = true;
        } else if (page_nearly_full()) {
            break_frame(kListRight, 0);
        }
        if (print_labelled_variable(v, file, var, labels) != 0) break;
    }
    if (frame_open) close_frame(kListRight, 0);
}

}  // namespace

void print_case_count_line(int32_t cases, int16_t variables) {
    append_output_text("[ ", 2);
    int16_t written = 0;
    int16_t column = running_column();
    format_integer(cases, 7, written, column, kFlagOutputLine);
    set_running_column(column);
    append_output_text(" cases with ", 12);
    column = running_column();
    format_integer(variables, 3, written, column, kFlagOutputLine);
    set_running_column(column);
    append_output_text(" variables ]", 12);
    emit_output_line();
}

void print_data_file_line() {
    const auto& s = session_block();
    page_eject();
    skip_output_lines(1);
    put_output_text(1, 11, "data file: ");
    put_output_text(12, 40, s.data_file_name);
    const int name_length = trimmed_length(s.data_file_name, 40) - 1;
    set_running_column(11 + name_length + 3);
    if (running_column() + 36 > output_line_width()) {
        emit_output_line();
        set_running_column(12);
    }
    print_case_count_line(s.case_count, s.variable_count);
    put_output_text(1, kJobHeaderLength, s.data_file_header);
    emit_output_line();
    skip_output_lines(1);
}

void print_variable_list(const VariableListSource& v) {
    if (v.count <= 0 || v.numbers == nullptr || v.names == nullptr || v.missing_codes == nullptr)
        return;
    const int16_t style = session_block().report_style;
    FileLabels file;
    const bool plain_file = !file.has_long_names() && !file.has_labels();
    if (style == kStyleShort || ((style == kStyleMedium || style == kStyleLong) && plain_file))
        print_grid(v);
    else if (style == kStyleMedium || (style == kStyleLong && !file.has_labels()))
        print_medium_list(v, file);
    else
        print_long_list(v, file);
    skip_output_lines(1);
}

}  // namespace modlib

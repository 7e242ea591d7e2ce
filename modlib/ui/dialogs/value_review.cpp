// The value review of one variable and its pick list.
#include "modlib/ui/dialogs/value_review.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "host/arena.h"
#include "modlib/core/data/data_file.h"
#include "modlib/core/data/data_file_format.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/ui/dialogs/variable_review.h"
#include "modlib/core/dos/dos_layer.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/output/number_text.h"
#include "modlib/core/session/colour_table.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/menu_driver.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"
#include "modlib/ui/session/session.h"
#include "modlib/core/session/session_block.h"

namespace modlib {

namespace {

constexpr int kSlotBytes = 10;
constexpr int32_t kFreeToGoOn = 100;
constexpr int kMaxProbes = 25;

int16_t data_handle() {
    int unit = session_block().data_unit;
    if (unit < 1 || unit > kUnits) return -1;
    return unit_table().handle[unit - 1];
}

// A read of the data file into a local buffer; 0, or 1 after the file layer's report.
int read_file_at(int32_t position, void* buffer, int count) {
    int16_t handle = data_handle();
    if (handle < 0 || position < 0) {
        report_read_error();
        return 1;
    }
    if (dos_read_at_pointer(handle, position, buffer, uint16_t(count)) != uint16_t(count) ||
        dos_error_word() != 0) {
        dos_error_word() = 0;
        report_read_error();
        return 1;
    }
    return 0;
}

float* values_at(uint32_t linear, int32_t bytes) {
    return static_cast<float*>(host::from_linear(linear, uint32_t(std::max<int32_t>(bytes, 1))));
}

// Collects the variable's values into the area; 0, or 1 after a read error.
int collect_values(int16_t v, uint32_t area, int32_t size, int32_t& collected, bool& complete) {
    auto& s = session_block();
    const FileLayout& l = file_layout();
    const int vs = l.value_size == 8 ? 8 : 4;
    const int32_t cases = s.case_count;
    const int32_t capacity = size / 4;
    float* a = values_at(area, size);
    uint8_t* case_buffer = static_cast<uint8_t*>(host::from_linear(area + uint32_t(size),
                                                                   uint32_t(kReviewCaseBufferBytes)));
    const bool selected = s.selection_on != 0;
    const int unit = s.data_unit;
    const int32_t case_length = int32_t(s.variable_count) * vs + l.case_name_size;
    const int64_t first = unit >= 1 && unit <= kUnits
                              ? unit_table().start_position[unit - 1] + l.case_name_size +
                                    (v - 1) * vs
                              : 0;
    open_progress_bar_for_cases();
    if (selected) rewind_data_unit();
    int32_t p = 0;
    int32_t k = 0;
    int failed = 0;
    complete = true;
    while (k < cases) {
        while (p < capacity && k < cases) {
            ++k;
            uint8_t raw[8];
            if (selected) {
                const CaseRead r = read_case(k, case_buffer);
                if (r == kCaseSkip) continue;
                if (r == kCaseStop) {
                    failed = 1;
                    break;
                }
                std::memcpy(raw, case_buffer + 8 + (v - 1) * vs, size_t(vs));
            } else {
                int16_t handle = data_handle();
                if (handle < 0 ||
                    dos_read_at_pointer(handle, first + int64_t(k - 1) * case_length, raw,
                                        uint16_t(vs)) != uint16_t(vs) ||
                    dos_error_word() != 0) {
                    dos_error_word() = 0;
                    report_read_error();
                    failed = 1;
                    break;
                }
                advance_progress_bar(k);
            }
            float value;
            if (vs == 8) {
                double d;
                std::memcpy(&d, raw, 8);
                value = float(d);
                // A missing value stays the same NaN pattern in single precision.
                if (std::isnan(d)) {
                    uint32_t bits = 0xFFFFFFFFu;
                    std::memcpy(&value, &bits, 4);
                }
            } else {
                std::memcpy(&value, raw, 4);
            }
            a[p++] = value;
        }
        if (failed) break;
        sort_values(a, p);
        p = drop_repeated_values(a, p) / 4;
        if (k < cases && (capacity - p) * 4 > kFreeToGoOn) continue;
        complete = k >= cases;
        break;
    }
    if (selected) rewind_data_unit();
    finish_progress_bar();
    collected = p;
    return failed;
}

int fill_slots(int16_t v, uint32_t area, int32_t n, int16_t count, ValueReviewState& st) {
    const FileLayout& l = file_layout();
    const int nv = session_block().variable_count;
    float* values = values_at(area, 4 * n);
    uint8_t* slots = static_cast<uint8_t*>(host::from_linear(area + uint32_t(4 * n),
                                                             uint32_t(std::max(kSlotBytes * n, 1))));
    for (int32_t i = 0; i < n; ++i) {
        std::memset(slots + kSlotBytes * i, ' ', 8);
        std::memset(slots + kSlotBytes * i + 8, 0, 2);
    }
    st.has_labels = 1;
    int32_t label_offset = 0;
    if (read_file_at(l.block6_offset + 2 * nv + 4 * (v - 1), &label_offset, 4)) return 1;
    st.text_offset = -1;
    if (l.has_label_texts) {
        int32_t t = 0;
        if (read_file_at(l.block6_offset + 6 * nv + 4 * (v - 1), &t, 4)) return 1;
        st.text_offset = t;
    }
    // Entries outside the label area are not read.
    if (label_offset < 0 || int64_t(label_offset) + int64_t(14) * count > l.label_area_size) {
        report_read_error();
        return 1;
    }
    for (int e = 0; e < count; ++e) {
        LabelEntry entry;
        if (read_file_at(l.label_area_offset + label_offset + 14 * e, &entry, 14)) return 1;
        float x;
        std::memcpy(&x, entry.value, 4);
        int32_t i = find_value(x, values, n);
        if (i == 0) continue;
        std::memcpy(slots + kSlotBytes * (i - 1), entry.label, 8);
        std::memcpy(slots + kSlotBytes * (i - 1) + 8, &entry.link, 2);
    }
    return 0;
}

}  // namespace

ValueReviewChoice& value_review_choice() {
    static ValueReviewChoice c{};
    return c;
}

ValueReviewState& value_review_state() {
    static ValueReviewState s;
    return s;
}

// Missing values (NaN patterns) compare with nothing; they go after all numbers so that the
// numbers stay in order and can be searched.
static bool before(float x, float y) { return !std::isnan(x) && (std::isnan(y) || x < y); }

void sort_values(float* a, int32_t n) {
    if (n < 2) return;
    int passes = int(std::log(double(n)) * 1.442695 + 0.00001);
    int32_t m = n;
    // 1-based as the method is usually written: a[i] is values[i - 1].
    auto at = [&](int32_t i) -> float& { return a[i - 1]; };
    for (int pass = 0; pass < passes; ++pass) {
        m /= 2;
        if (m < 1) break;
        for (int32_t j = 1; j <= n - m; ++j) {
            for (int32_t i = j; i >= 1 && before(at(i + m), at(i)); i -= m)
                std::swap(at(i), at(i + m));
        }
    }
}

int32_t drop_repeated_values(float* a, int32_t n) {
    if (n < 1) return 0;
    int32_t kept = 1;
    for (int32_t i = 1; i < n; ++i) {
        if (std::memcmp(&a[i], &a[kept - 1], 4) == 0 || a[i] == a[kept - 1]) continue;
        a[kept++] = a[i];
    }
    return kept * 4;
}

int32_t find_value(float x, const float* a, int32_t n) {
    int32_t lo = 1, hi = n + 1, previous = 0;
    for (int probes = 1;; ++probes) {
        if (probes > kMaxProbes) {
            show_system_error(probes);
            return 0;
        }
        int32_t m = lo + (hi - lo) / 2;
        if (m == previous || m < 1 || m > n) return 0;
        previous = m;
        if (x < a[m - 1]) hi = m;
        else if (x > a[m - 1]) lo = m;
        else if (x == a[m - 1]) return m;
        else return 0;  // a missing value compares with nothing
    }
}

void show_review_space_warning(const char* name8) {
    char text[71];
    std::memcpy(text, " Insufficient DOS work space to review ALL values of variable ", 62);
    std::memcpy(text + 62, name8, 8);
    show_message_wait_key(70, text);
}

void review_all_values(uint8_t choose, uint8_t resume, int16_t variable, const char* name8,
                       uint32_t& case_buffer, uint32_t work_linear, int32_t work_size,
                       int16_t top_row, int16_t column, int16_t height, uint8_t& result) {
    auto& s = session_block();
    auto& st = value_review_state();
    const int16_t kept_row = s.progress_rows_requested;
    s.progress_rows_requested = 15;
    case_buffer = work_linear + uint32_t(work_size);
    st.warning_pending = 1;
    auto leave = [&](uint8_t r) {
        result = r;
        set_colour_normal();
        s.progress_rows_requested = kept_row;
    };
    if (variable < 1 || variable > s.variable_count || work_size < 4) return leave(kReviewNoList);

    if (!resume) {
        int32_t n = 0;
        bool complete = true;
        if (collect_values(variable, work_linear, work_size, n, complete)) return leave(kReviewNoList);
        if (n == 0) {
            beep_times(1);
            show_notice(Notice::kNoCases);
            return leave(kReviewNoList);
        }
        if (!complete) {
            show_review_space_warning(name8);
            st.warning_pending = 0;
        }
        st.values = n;
        st.has_labels = 0;
        st.text_offset = -1;
        st.slot_offset = 4 * n;
        st.cursor_row = 1;
        st.top_offset = 0;
        if (file_layout().has_value_labels) {
            const FileLayout& l = file_layout();
            int16_t count = 0;
            if (read_file_at(l.block6_offset + 2 * (variable - 1), &count, 2))
                return leave(kReviewNoList);
            if (count >= 1) {
                if (int64_t(14) * n > work_size) {
                    n = work_size / 14;
                    st.values = n;
                    st.slot_offset = 4 * n;
                    if (st.warning_pending) {
                        show_review_space_warning(name8);
                        st.warning_pending = 0;
                    }
                }
                if (fill_slots(variable, work_linear, n, count, st)) return leave(kReviewNoList);
            }
        }
    }
    int16_t h = int16_t(std::min<int32_t>(height, st.values + 4));
    result = show_value_list({choose, resume, variable, name8, work_linear, top_row, column, h});
    leave(result);
}

uint8_t show_value_list(const ValueListCall& call) {
    auto& st = value_review_state();
    const uint8_t choose = call.choose, resume = call.resume;
    const int16_t variable = call.variable;
    const char* const name8 = call.name8;
    const uint32_t work_linear = call.work_linear;
    const int16_t top_row = call.top_row, column = call.column, height = call.height;
    const int32_t n = st.values, text_offset = st.text_offset, slot_offset = st.slot_offset;
    const uint8_t has_labels = st.has_labels;
    uint8_t result = kReviewNothingChosen;
    const float* values = values_at(work_linear, 4 * n);
    const uint8_t* slots =
        has_labels ? static_cast<const uint8_t*>(host::from_linear(
                         work_linear + uint32_t(slot_offset), uint32_t(kSlotBytes * n)))
                   : nullptr;
    open_window(top_row, column, 25, height, 1);
    char title[24];
    char number[16];
    std::snprintf(number, sizeof number, "%-3d", int(variable));
    std::memcpy(title, " V", 2);
    std::memcpy(title + 2, number, 3);
    std::memcpy(title + 5, ": ", 2);
    std::memcpy(title + 7, name8, 8);
    std::memcpy(title + 15, " values ", 8);
    set_colour_bar();
    write_text_at(top_row, column + 1, 23, title);
    if (choose) write_text_at(top_row + height - 1, column + 4, 20, " <cr>-select  <esc> ");
    else write_text_at(top_row + height - 1, column + 17, 7, " <esc> ");

    const int visible = std::max(height - 4, 1);
    int16_t cursor = 1, top = 0, col = 1, col_offset = 0;
    if (resume) {
        cursor = st.cursor_row;
        top = st.top_offset;
        if (cursor > visible) {
            top = int16_t(top + cursor - visible);
            cursor = int16_t(visible);
        }
        top = int16_t(std::clamp<int32_t>(top, 0, std::max<int32_t>(n - visible, 0)));
        cursor = int16_t(std::clamp<int32_t>(cursor, 1, std::max<int32_t>(std::min<int32_t>(visible, n - top), 1)));
    }
    auto draw = [&] {
        for (int line = 1; line <= visible; ++line) {
            int32_t i = top + line;
            int row = top_row + 1 + line;
            if (line == cursor) set_colour_window_reverse();
            else set_colour_window();
            if (i > n) {
                set_text_position(row, column + 2);
                for (int k = 0; k < 21; ++k) write_char(' ');
                continue;
            }
            char field[12];
            std::memset(field, ' ', sizeof field);
            RealTextFormat f;
            f.width = 9;
            f.decimals = 3;
            f.precision = 7;
            f.flags = kFlagAutoDecimals | kFlagPointIfFraction;
            format_real_text(real_from_single(values[i - 1]), f, field);
            set_text_position(row, column + 2);
            write_text(9, field);
            if (slots) {
                write_text(3, "   ");
                write_text(8, reinterpret_cast<const char*>(slots + kSlotBytes * (i - 1)));
                write_char(' ');
            } else {
                write_char(' ');
            }
        }
        set_colour_normal();
    };
    draw();
    result = kReviewNothingChosen;
    for (;;) {
        uint16_t key = 0;
        int kind = read_key_code(key);
        if (kind == 2) break;
        if (kind == 1) {
            int16_t c = cursor, t = top;
            if (move_grid_cursor(key, cursor, col, top, col_offset, visible, 1, int(n), 1, 0) ==
                    0 &&
                (c != cursor || t != top))
                draw();
            continue;
        }
        if (key != 13) continue;
        int32_t i = top + cursor;
        auto& choice = value_review_choice();
        std::memset(choice.label, ' ', 8);
        choice.link = 0;
        std::memset(choice.text_item, 0, sizeof choice.text_item);
        uint8_t r = 1;
        if (slots) {
            std::memcpy(choice.label, slots + kSlotBytes * (i - 1), 8);
            std::memcpy(&choice.link, slots + kSlotBytes * (i - 1) + 8, 2);
            bool labelled = std::memcmp(choice.label, "        ", 8) != 0;
            if (labelled) r = uint8_t(r + 2);
            if (labelled && text_offset > 0 && choice.link >= 0) {
                const FileLayout& l = file_layout();
                // The item as far as the text area holds it.
                int64_t at = int64_t(text_offset) + choice.link;
                int64_t room = int64_t(l.text_area_size) - at;
                int count = int(std::min<int64_t>(room, 45));
                if (count < 5) {
                    report_read_error();
                    break;
                }
                if (read_file_at(int32_t(l.text_area_offset + at), choice.text_item, count)) break;
                if (4 + 1 + choice.text_item[4] > count) choice.text_item[4] = uint8_t(count - 5);
                if (choice.text_item[4] > 0) r = uint8_t(r + 4);
            }
        }
        choice.value = values[i - 1];
        result = r;
        break;
    }
    st.cursor_row = cursor;
    st.top_offset = top;
    pop_window();
    set_colour_normal();
    return result;
}

int review_values_for_field(uint8_t resume, int variable, uint32_t work_linear,
                            int32_t work_size, int top_row, int column, int height,
                            float& value) {
    char name[8];
    std::memset(name, ' ', 8);
    if (const char* names = open_file_names(); names && variable >= 1)
        std::memcpy(name, names + 8 * (variable - 1), 8);
    uint32_t case_buffer = 0;
    uint8_t result = kReviewNothingChosen;
    review_all_values(1, resume, int16_t(variable), name, case_buffer, work_linear, work_size,
                      int16_t(top_row), int16_t(column), int16_t(height), result);
    if (result < 128) value = value_review_choice().value;
    return result;
}

}  // namespace modlib

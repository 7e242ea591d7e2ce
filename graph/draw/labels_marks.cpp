// Labels, free texts and marks.
#include "graph/draw/labels_marks.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "graph/draw/axis_map.h"
#include "graph/draw/picture.h"

namespace graph_draw {
namespace {

// Turns the labels and marks of a graph context into device points and draws them over the
// finished picture. Data labels and marks go through the axis mapping, so they follow
// draw_plot_area, which sets the axis scales; free texts are converted from page units by the size
// of the whole device. Marks are drawn before labels, so a text that crosses an arrow is drawn
// later. A mark's device points are written back into its record, from which draw_arrow_or_star
// can repeat it without mapping again.
constexpr int kLabelTextRoom = 40;
constexpr double kBarbAngle = 0.2617993875;  // 15 degrees
constexpr double kBarbLength = 0.25;
constexpr int kKitAsterisk = 2;               // marker type 2 is the kit's asterisk (3)

// The factor is a hair under 1/9999 and the result is truncated, so page 9999 ends one short of
// the edge: 0.99999999 * 32767 gives 32766.
int page_to(int page, int largest) {
    return int(std::trunc(std::clamp(page, 0, kPageUnits) * 0.00010001 * largest));
}

// Truncates like page_to, so a round trip can lose a unit: with a largest of 32767, page 5000
// becomes 16385 and comes back as 4999. A device without extent gives 0 instead of a division by
// zero.
int to_page(int coordinate, int largest) {
    if (largest <= 0) return 0;
    return int(std::trunc(double(std::clamp(coordinate, 0, largest)) / largest * kPageUnits));
}

int size_index(int size) { return std::clamp(size, 0, kSizeSteps - 1); }

}  // namespace

int page_to_device_x(int page_x) { return page_to(page_x, device_state().largest_x); }
int page_to_device_y(int page_y) { return page_to(page_y, device_state().largest_y); }
int device_to_page_x(int x) { return to_page(x, device_state().largest_x); }
int device_to_page_y(int y) { return to_page(y, device_state().largest_y); }

host::CgiPoint label_position(const modlib::GraphLabel& label) {
    if (label.kind == kDataLabel)
        return device_point(map_label_x(label.data_x), map_label_y(label.data_y));
    const DeviceState& s = device_state();
    long x = page_to_device_x(label.x), y = page_to_device_y(label.y);
    // On paper the point found for the whole device is scaled by the page factors and shifted to
    // the page box. The value is already truncated, so lround only converts it.
    if (s.device == kPrinter || s.device == kPlotter) {
        x = std::lround(std::trunc(x * s.page_width + s.page.left));
        y = std::lround(std::trunc(y * s.page_height + s.page.bottom));
    }
    return device_point(x, y);
}

void draw_label_at(const modlib::GraphLabel& label, int x, int y) {
    // The buffer below holds kLabelTextRoom characters and the terminator, so the length must not
    // exceed that room.
    const int length = text_length(label.text, kLabelTextRoom);
    if (length == 0) return;
    apply_text_style(label_style(label));
    char text[kLabelTextRoom + 1];
    std::memcpy(text, label.text, size_t(length));
    text[length] = '\0';
    draw_text(x, y, text);
}

TextStyle label_style(const modlib::GraphLabel& label) {
    TextStyle style{};
    style.colour = label.colour;
    style.size = label.size;
    style.rotation = label.position;
    style.horizontal = label.align_horizontal;
    style.vertical = label.align_vertical;
    return style;
}

void draw_mark(modlib::GraphMark& mark) {
    // The record keeps 16-bit coordinates, so the mapped values must fit into int16_t.
    mark.screen[0] = int16_t(map_label_x(mark.start_x));
    mark.screen[1] = int16_t(map_label_y(mark.start_y));
    mark.screen[2] = int16_t(map_label_x(mark.end_x));
    mark.screen[3] = int16_t(map_label_y(mark.end_y));
    draw_arrow_or_star(mark);
}

void draw_arrow_or_star(const modlib::GraphMark& mark) {
    const int x = mark.screen[0], y = mark.screen[1];
    // An asterisk uses only the start point; the end point matters for arrows alone.
    if (mark.kind == kAsteriskMark) {
        set_marker_style(kKitAsterisk, mark.style40, mark.style39);
        draw_marker(x, y);
        return;
    }
    if (mark.kind >= kMarkTypes) return;
    set_line_style(0, size_index(mark.style40), mark.style39);
    const int tx = mark.screen[2], ty = mark.screen[3];
    draw_line(x, y, tx, ty);
    // The angle runs from start to end, so the barbs sit at the start point, each a quarter of the
    // shaft long. From (100, 100) to (500, 100) they are 100 long and end at (196, 125) and (196,
    // 74).
    const double length = kBarbLength * std::hypot(double(tx - x), double(ty - y));
    const double a = std::atan2(double(ty - y), double(tx - x));
    for (double turn : {kBarbAngle, -kBarbAngle}) {
        const double bx = std::clamp(x + length * std::cos(a + turn), 0.0, 32767.0);
        const double by = std::clamp(y + length * std::sin(a + turn), 0.0, 32767.0);
        draw_line(x, y, int(bx), int(by));
    }
}

void draw_marks_and_labels(const modlib::GraphContext& context, bool all_labels) {
    // The stored count is capped at the size of the table, and entries that do not resolve are
    // skipped.
    const int marks = std::min<int>(context.mark_count, modlib::kMarkCount);
    for (int i = 0; i < marks; ++i)
        if (auto* mark = host::resolve_as<modlib::GraphMark>(context.marks[i])) draw_mark(*mark);
    const int labels = std::min<int>(context.label_count, modlib::kLabelCount);
    for (int i = 0; i < labels; ++i) {
        if (!all_labels && i == context.caught_label) continue;
        if (const auto* label = host::resolve_as<modlib::GraphLabel>(context.labels[i])) {
            const host::CgiPoint at = label_position(*label);
            draw_label_at(*label, at.x, at.y);
        }
    }
}

}  // namespace graph_draw

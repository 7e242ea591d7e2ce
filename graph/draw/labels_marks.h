// Labels, free texts and marks on top of a picture: where each stands on the device and
// how it is drawn. (The viewer's editing of them builds on these.)
#pragma once

#include "graph/draw/device.h"
#include "modlib/core/graph/graph_records.h"

namespace graph_draw {

constexpr int kPageUnits = 9999;
constexpr int kAsteriskMark = 8;
constexpr int kMarkTypes = 9;

enum LabelKind : uint8_t { kDataLabel = 0, kFreeText = 1 };

// Page units 0-9999 <-> device coordinates of the whole device.
int page_to_device_x(int page_x);
int page_to_device_y(int page_y);
int device_to_page_x(int x);
int device_to_page_y(int y);

// The label's anchor on the device: by its data values (a label) or by its page units (a
// free text, placed within the page box on the printer and the plotter).
host::CgiPoint label_position(const modlib::GraphLabel& label);
TextStyle label_style(const modlib::GraphLabel& label);
// The label's text with its style at the point.
void draw_label_at(const modlib::GraphLabel& label, int x, int y);
// Recomputes the mark's device points from its data values, stores them and draws it.
void draw_mark(modlib::GraphMark& mark);
// A mark at its stored device points: an arrow with two barbs at the tip, or an asterisk.
void draw_arrow_or_star(const modlib::GraphMark& mark);

// Every mark, then every label; on the display the label that byte 70 names is left out
// (unless `all_labels`).
void draw_marks_and_labels(const modlib::GraphContext& context, bool all_labels);

}  // namespace graph_draw

// The texts of an axis whose scale values are TEXT: a pop-up list of the 36 entries of the
// axis's scale-value table (coordinate and text), whose coordinates are filled in from the
// scale while the table holds no text yet.
#pragma once

namespace graph_lay {

constexpr int kScaleEntries = 36;

// Once, in the program's setup: the 36 entry lines and 72 fields of the pop-up.
void init_scale_value_popup();
// The pop-up is open while the general layout screen runs.
void open_scale_value_popup();
void close_scale_value_popup();

// Axis group g (0 left Y, 1 lower X, 2 right Y, 3 top X, which uses the X table): the
// table's default coordinates, then the pop-up beside the field until Esc or Enter.
void edit_scale_value_texts(int group);

// Table t (0 left Y, 1 X, 2 right Y): when none of its texts is set, its coordinates
// become the scale's values (from the minimum, or multiples of the step from 0).
void default_scale_coordinates(int table);
// x, x + s, x + 2s, ... (s the step of the table's scale) into coordinates a, a + 1, ...,
// up to b, the last entry or the scale's maximum.
void fill_scale_coordinates(double x, int a, int b, int table);

}  // namespace graph_lay

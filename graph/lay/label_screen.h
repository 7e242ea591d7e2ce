// LABEL/LAYOUT: the twelve labels and texts of the graph, their wording and kind; Enter
// hands the label of the current row to the viewer for editing on the graph.
#pragma once

#include <cstdint>

#include "modlib/core/graph/graph_records.h"

namespace graph_lay {

// Runs the screen once; the key hook sets the next state.
void edit_label_layout();

// Removes the labels without text among the first `count`, the later ones moving up in
// order; every slot from the new count on becomes an empty record.
void compact_labels(modlib::GraphLabel (&labels)[modlib::kLabelCount], uint8_t& count);
// The count raised to take in a label typed into a row beyond it, so that the compaction
// keeps it.
void count_typed_labels(const modlib::GraphLabel (&labels)[modlib::kLabelCount], uint8_t& count);

}  // namespace graph_lay

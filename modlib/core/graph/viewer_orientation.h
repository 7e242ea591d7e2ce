// Which way up the graph viewer's printer and plotter put the page. The user's own
// ORIENTATION, where the environment the program started with holds one, wins over the
// chart's output options; the program's value for its viewer never outlives the viewer.
#pragma once

#include "modlib/core/graph/graph_records.h"

namespace modlib {

// "portrait" or "landscape": the user's ORIENTATION as the graph kit reads it ("portrait" in
// any case is upright, another value is not) when the program was started with one, else
// the output options' orientation (1 landscape, anything else portrait).
const char* viewer_orientation(const OutputOptions* options);

// ORIENTATION back as the program was started with it (removed when it had none), after the
// viewer ran with the program's value, so that a program started later takes no value of
// ours for the user's.
void restore_user_orientation();

}  // namespace modlib

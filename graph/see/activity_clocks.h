// Hard copies with the activity indicator: the "PRINTING" line and up to three clock faces
// on the text screen whose hands the timer tick turns while the picture is drawn on the
// printer, the plotter or the metafile.
#pragma once

namespace graph_see {

// Draws the graph on device 1-3 with the clocks turning; a failure ends the program.
void print_graph(int device);

void start_activity_clocks();
void stop_activity_clocks();
bool activity_clocks_running();

// The timer tick given back to the handler before it (at every exit).
void unhook_timer_tick();

}  // namespace graph_see

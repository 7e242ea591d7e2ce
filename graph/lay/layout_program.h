// The layout editor's run: the program-wide keys and colours, the screens by state, and
// the end with the working data copied back.
#pragma once

namespace graph_lay {

// After copy_in: runs the screens while the state names one of them, then ends the program.
[[noreturn]] void run_layout_editor();

}  // namespace graph_lay

// A short wait of the graph programs, with break checking off while it waits.
#pragma once

namespace graph_ui {

// Sleeps n hundredths of a second (n below 100).
void delay_hundredths(int n);

}  // namespace graph_ui

// The short wait of the graph programs: asleep, so that it costs no processor time.
#include "graph/ui/delay.h"

#include "host/clock.h"
#include "host/interrupts.h"

namespace graph_ui {

void delay_hundredths(int n) {
    if (n <= 0) return;
    if (n > 99) n = 99;
    bool break_flag = host::dos_break_flag();
    host::set_dos_break_flag(false);
    host::sleep_milliseconds(n * 10);
    host::set_dos_break_flag(break_flag);
}

}  // namespace graph_ui

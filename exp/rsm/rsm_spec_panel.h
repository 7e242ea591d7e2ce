// "Design & Analysis of Response Surface Designs": the specification dialog of the central
// composite designs (generate a design by its factors, order, cube and blocks, or analyse an
// experiment of the open data file by its factor, response and blocking variables).
#pragma once

namespace design {

// 0 to go on to the design summary, 1 back to the design start panel (Esc).
int rsm_spec_panel();

}  // namespace design

// The DESIGN SUMMARY of the central composite designs: the design generated (design mode)
// or read (analysis mode), its composition on the screen and in the report, and the action
// menu with the design sheet, saving and the generators, or the parameter estimates, the
// normal plot, the contour plot and the surface data.
#pragma once

namespace design {

// 1 when the user leaves with Esc (back to the specification dialog); there is no other way
// out.
int rsm_design_summary();

}  // namespace design

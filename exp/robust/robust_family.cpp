// The robust design family's screen after its panel.
#include "exp/robust/robust_family.h"

#include "exp/design_spec.h"
#include "exp/robust/results_menu.h"
#include "exp/robust/robust_summary.h"

namespace design {

int robust_design_screen() {
    if (design_spec().mode == kModeGenerate) return robust_design_summary();
    return robust_results_menu();
}

}  // namespace design

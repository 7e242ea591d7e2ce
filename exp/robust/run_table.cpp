// The robust design's run table.
#include "exp/robust/run_table.h"

namespace design {

RobustRunTable& robust_run_table() {
    static RobustRunTable table{};
    return table;
}

void reset_effect_states() {
    RobustRunTable& t = robust_run_table();
    for (int f = 1; f <= kMaxRobustFactors; ++f) t.effect_state[f - 1] = int8_t(f);
}

}  // namespace design

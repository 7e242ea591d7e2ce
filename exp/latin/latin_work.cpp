// The Latin design's place in the design work area.
#include "exp/latin/latin_work.h"

namespace design {

LatinWork& latin_work() { return family_layout<LatinWork>(*design_work()); }

double& latin_grand_mean() { return design_work()->means[0]; }
double& latin_grand_deviation() { return design_work()->deviations[0]; }

}  // namespace design

// Mid-ranks of tied observations (the usual convention of rank statistics, for example
// M. G. Kendall, Rank Correlation Methods, Griffin 1948): a run of equal values at
// positions i to k all get (i + k) / 2.
#include "modlib/stats/ranks.h"

namespace modlib {

void mean_ranks_of_ties(const float* sorted, float* ranks, int32_t n) {
    int64_t i = 0;
    while (i < n) {
        int64_t k = i;
        while (k + 1 < n && sorted[k + 1] == sorted[i]) ++k;
        // Positions i + 1 to k + 1 (1-based): their mean.
        const float rank = static_cast<float>(static_cast<double>(i + k + 2) / 2.0);
        for (int64_t m = i; m <= k; ++m) ranks[m] = rank;
        i = k + 1;
    }
}

}  // namespace modlib

// J. W. J. Williams, "Algorithm 232: Heapsort", Communications of the ACM 7 (1964) 347-348,
// with R. W. Floyd's "Algorithm 245: Treesort 3", CACM 7 (1964) 701, in the form of W. H.
// Press et al., Numerical Recipes (Cambridge University Press, 1986), chapter 8, routine
// SORT2: build the heap by sifting down from the middle, then move the largest to the end.
#include "modlib/stats/heapsort.h"

namespace modlib {

void heapsort_pairs(float* keys, int32_t* companions, int32_t n) {
    if (n < 2) return;
    // 1-based positions as in the published routine; 64-bit so that 2 i cannot overflow.
    auto ra = [keys](int64_t i) -> float& { return keys[i - 1]; };
    auto rb = [companions](int64_t i) -> int32_t& { return companions[i - 1]; };
    int64_t l = n / 2 + 1;
    int64_t ir = n;
    for (;;) {
        float rra;
        int32_t rrb;
        if (l > 1) {
            --l;
            rra = ra(l);
            rrb = rb(l);
        } else {
            rra = ra(ir);
            rrb = rb(ir);
            ra(ir) = ra(1);
            rb(ir) = rb(1);
            if (--ir == 1) {
                ra(1) = rra;
                rb(1) = rrb;
                return;
            }
        }
        int64_t i = l;
        int64_t j = l + l;
        while (j <= ir) {
            if (j < ir && ra(j) < ra(j + 1)) ++j;
            if (rra < ra(j)) {
                ra(i) = ra(j);
                rb(i) = rb(j);
                i = j;
                j += j;
            } else {
                j = ir + 1;
            }
        }
        ra(i) = rra;
        rb(i) = rrb;
    }
}

}  // namespace modlib

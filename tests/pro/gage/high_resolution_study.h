// A gage study of high-resolution measurements for the tests of its analysis: 3 operators
// (codes 1 to 3) x 5 parts (1 to 5) x 2 trials (1, 2) near 1E6, differing from the 6th digit
// on, y = 1E6 + (part + operator + noise / 2) / 10, in a file of 8-byte values (OPER, PART,
// TRIAL, Y) in design order (operator, trial, part fastest).
#pragma once

#include "tests/pro/plan_data.h"

namespace pro_test {

inline PlanData high_resolution_study() {
    const double part[5] = {0, 30, 70, 120, 160}, oper[3] = {0, 3, -2};
    const int noise[3][5][2] = {{{1, -2}, {0, 3}, {-1, 1}, {2, 0}, {-3, 1}},
                                {{2, 1}, {-1, -2}, {0, 2}, {1, -1}, {3, 0}},
                                {{-2, 0}, {1, 1}, {2, -3}, {0, 2}, {-1, -1}}};
    PlanData d;
    d.names = {"OPER", "PART", "TRIAL", "Y"};
    d.value_size = 8;
    for (int o = 0; o < 3; ++o)
        for (int t = 0; t < 2; ++t)
            for (int p = 0; p < 5; ++p)
                d.rows.push_back({double(o + 1), double(p + 1), double(t + 1),
                                  1.0e6 + (part[p] + oper[o] + noise[o][p][t] * 0.5) * 0.1});
    return d;
}

}  // namespace pro_test

// Sums of squares by subtraction and differences of means settled where rounding alone moved
// them: a table of values on either side of the rounding bounds.
#include <gtest/gtest.h>

#include <cmath>

#include "modlib/stats/settled_values.h"

namespace {

using namespace modlib;

struct SquaresCase {
    double ss, total, settled;  // NaN: no sum of squares
};

TEST(SettledValues, SumsOfSquaresAtAndBelowZero) {
    const double nan = std::nan("");
    const SquaresCase cases[] = {
        {2.5, 100, 2.5},       // an ordinary sum
        {0.0, 100, 0.0},       // exactly 0
        {-4.3e-14, 436, 0.0},  // rounding (the 3 by 3 Greco-Latin square's residual)
        {-1.0e-7, 100, 0.0},   // on the bound, 1E-9 of the total
        {-1.1e-7, 100, nan},   // just beyond it: a real negative
        {-0.5, 100, nan},
        {-1.0e-20, 0, nan},    // nothing is rounding of a total of 0
    };
    for (const SquaresCase& c : cases) {
        const double got = settled_sum_of_squares(c.ss, c.total);
        if (std::isnan(c.settled)) EXPECT_TRUE(std::isnan(got)) << c.ss;
        else EXPECT_EQ(got, c.settled) << c.ss;
    }
}

TEST(SettledValues, DifferencesOfMeans) {
    // 17.2 as a running mean of 20, 12, 16, 25, 13 against 430 / 25.
    double running = 0;
    const double y[5] = {20, 12, 16, 25, 13};
    for (int i = 0; i < 5; ++i) running += (y[i] - running) / (i + 1);
    EXPECT_EQ(settled_difference(running, 430.0 / 25.0), 0.0);
    // The bound: 1E-12 of the larger mean, 1.72E-11 here.
    EXPECT_EQ(settled_difference(17.2 + 1.0e-11, 17.2), 0.0);
    EXPECT_NEAR(settled_difference(17.2 + 3.0e-11, 17.2), 3.0e-11, 1e-14);
    EXPECT_NEAR(settled_difference(18.0, 17.2), 0.8, 1e-12);
    EXPECT_EQ(settled_difference(-0.6, 0.0), -0.6);
    EXPECT_EQ(settled_difference(0.0, 0.0), 0.0);
}

}  // namespace

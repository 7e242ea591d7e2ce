// The transform of an axis at the ends of the reals: an infinite value, or 0 on a
// logarithmic axis (whose offset is minus infinity), is held at the end it lies beyond; a
// NaN (a missing value) gives 0.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "graph/draw/picture.h"

namespace {

TEST(AxisMap, ValuesBeyondEitherEndAreHeldThere) {
    const double inf = std::numeric_limits<double>::infinity();
    // 100 device units a step from 2 at the origin 500, on a device of 0 to 2000.
    const graph_draw::AxisMap linear{2.0, 100.0, false, 500, 2000};
    // Decades 0.1 to 1000, 400 units each.
    const graph_draw::AxisMap logarithmic{-1.0, 400.0, true, 500, 2000};
    struct Case {
        const graph_draw::AxisMap* map;
        double value;
        int held, unlimited;
    };
    const Case cases[] = {
        {&linear, 3.0, 600, 600},        {&linear, -inf, 0, 0},
        {&linear, inf, 2000, 32767},     {&linear, std::nan(""), 0, 0},
        {&linear, 1e300, 2000, 32767},   {&logarithmic, 10.0, 1300, 1300},
        {&logarithmic, 0.0, 0, 0},       {&logarithmic, -5.0, 0, 0},
        {&logarithmic, inf, 2000, 32767},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.map->map(c.value), c.held) << c.value;
        EXPECT_EQ(c.map->map_unlimited(c.value), c.unlimited) << c.value;
    }
}

}  // namespace

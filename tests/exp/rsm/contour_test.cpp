// Contour plots of a fitted surface: the march of one level over small surfaces worked out by
// hand (a straight line across the square, a steep line clipped at the frame, a circle traced
// along its lower half going right and its upper half going left), the 161 points of a level
// kept within their place for any surface, and the graph description handed to stand-ins of
// the graph programs (titles, axes, levels in pairs, colours and line styles, design points),
// also for a response range whose pairs would not fit the plot records.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "exp/design_records.h"
#include "exp/design_spec.h"
#include "exp/rsm/contour_plot.h"
#include "exp/rsm/contour_trace.h"
#include "exp/rsm/rsm_analysis.h"
#include "exp/rsm/window_places.h"
#include "exp/twolevel/sheet_texts.h"
#include "host/environment.h"
#include "host/far_address.h"
#include "modlib/core/graph/graph_store.h"
#include "modlib/core/session/session_block.h"
#include "tests/exp/rsm/rsm_fixture.h"

namespace {

using namespace design;
using namespace modlib;

bool is_break(const GraphPoint& p) { return is_missing_real(p.x) && is_missing_real(p.y); }

std::vector<GraphPoint> trace(const ContourSurface& s, float alpha, double z) {
    std::vector<GraphPoint> points(kLevelPoints + 4, GraphPoint{7.0f, 7.0f});
    trace_contour_level(s, contour_square(alpha), z, points.data());
    return points;
}

TEST(ContourMarch, SquareOfTheStarDistance) {
    EXPECT_FLOAT_EQ(contour_square(0.0f).half_width, 1.2f);
    EXPECT_FLOAT_EQ(contour_square(1.682f).half_width, 2.2f);
    EXPECT_FLOAT_EQ(contour_square(1.682f).step, 4.0f * 2.2f / 154.0f);
}

TEST(ContourMarch, StraightLineAcrossTheSquareThereAndBack) {
    // z = x + y, level 0: y = -x at every grid point; 78 grid points from -1.2 to 1.2, a
    // break beyond the frame, 78 back, a break beyond the left frame, two more going right
    // and the closing break: 161 points.
    ContourSurface s;
    s.bx = s.by = 1.0;
    const auto p = trace(s, 0.0f, 0.0);
    const float h = 4.0f * 1.2f / 154.0f;
    int runs = 0, points = 0;
    for (int i = 0; i < kLevelPoints; ++i) {
        if (is_break(p[size_t(i)])) {
            if (i > 0 && !is_break(p[size_t(i) - 1])) ++runs;
            continue;
        }
        ++points;
        EXPECT_NEAR(p[size_t(i)].y, -p[size_t(i)].x, 1e-6) << i;
    }
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(points, 158);
    EXPECT_FLOAT_EQ(p[0].x, -1.2f);
    EXPECT_NEAR(p[77].x, 1.2f, 1e-5);
    EXPECT_TRUE(is_break(p[78]));
    EXPECT_NEAR(p[79].x, 1.2f, 1e-5);
    EXPECT_NEAR(p[80].x, 1.2f - h, 1e-5);
    EXPECT_NEAR(p[156].x, -1.2f, 1e-5);
    EXPECT_TRUE(is_break(p[157]));
    EXPECT_TRUE(is_break(p[160]));
    EXPECT_EQ(p[161].x, 7.0f);  // nothing beyond the level's points
}

TEST(ContourMarch, SteepLineIsClippedWhereItLeavesTheSquare) {
    // z = 3x - y, level 0: y = 3x leaves the square at x = +-0.4; the crossing of the
    // segment with the frame is exact for a straight line.
    ContourSurface s;
    s.bx = 3.0;
    s.by = -1.0;
    const auto p = trace(s, 0.0f, 0.0);
    int top = 0, bottom = 0;
    for (int i = 1; i < kLevelPoints; ++i) {
        const GraphPoint& q = p[size_t(i)];
        if (is_break(q)) continue;
        EXPECT_LE(std::fabs(q.y), 1.2f + 1e-6f) << i;
        if (q.y == 1.2f) {
            EXPECT_NEAR(q.x, 0.4, 1e-5);
            ++top;
        }
        if (q.y == -1.2f) {
            EXPECT_NEAR(q.x, -0.4, 1e-5);
            ++bottom;
        }
    }
    EXPECT_GE(top, 1);
    EXPECT_GE(bottom, 1);
}

TEST(ContourMarch, CircleIsTracedAsOneLineWithTurnsAtItsTips) {
    // z = -(x**2 + y**2), level -0.25: the circle of radius 0.5; going right along its
    // lower half, going left along its upper half, each turn refined in ninths of a step.
    ContourSurface s;
    s.bxx = s.byy = -1.0;
    const auto p = trace(s, 0.0f, -0.25);
    const float h = 4.0f * 1.2f / 154.0f;
    int points = 0, refined = 0;
    for (int i = 0; i < kLevelPoints; ++i) {
        const GraphPoint& q = p[size_t(i)];
        if (is_break(q)) continue;
        ++points;
        EXPECT_NEAR(double(q.x) * q.x + double(q.y) * q.y, 0.25, 1e-5) << i;
        const double g = (q.x + 1.2) / h;
        if (std::fabs(g - std::round(g)) > 1e-3) ++refined;
        // A step of the march from one grid point to the next: right on the lower half,
        // left on the upper half.
        if (i == 0 || is_break(p[size_t(i) - 1])) continue;
        const GraphPoint& before = p[size_t(i) - 1];
        const double dx = double(q.x) - before.x;
        if (std::fabs(dx - h) < 1e-5) {
            EXPECT_LE(q.y, 1e-6f) << i;
            EXPECT_LE(before.y, 1e-6f) << i;
        } else if (std::fabs(dx + h) < 1e-5) {
            EXPECT_GE(q.y, -1e-6f) << i;
            EXPECT_GE(before.y, -1e-6f) << i;
        }
    }
    EXPECT_GT(points, 100);
    EXPECT_GT(refined, 0);
    // Before the circle the march meets no root: breaks only.
    EXPECT_TRUE(is_break(p[0]));
    EXPECT_TRUE(is_break(p[160]));
}

TEST(ContourMarch, EveryLevelStaysWithinItsPoints) {
    // Random surfaces and levels: never more than 161 points, the last one a break.
    std::mt19937 random(20260314);
    std::uniform_real_distribution<double> coefficient(-3.0, 3.0);
    for (int n = 0; n < 400; ++n) {
        ContourSurface s;
        s.b0 = coefficient(random);
        s.bx = coefficient(random);
        s.by = coefficient(random);
        s.bxx = n % 3 ? coefficient(random) : 0.0;
        s.byy = n % 5 ? coefficient(random) : 0.0;
        s.bxy = coefficient(random);
        const auto p = trace(s, float(n % 4), coefficient(random));
        ASSERT_TRUE(is_break(p[kLevelPoints - 1])) << n;
        for (size_t i = kLevelPoints; i < p.size(); ++i) ASSERT_EQ(p[i].x, 7.0f) << n;
    }
}

class ContourGraph : public rsm_test::RsmScreen {
protected:
    void SetUp() override {
        RsmScreen::SetUp();
        ASSERT_TRUE(place_graph_store());
        const std::string stubs = std::string(std::getenv("QRX_TEST_BIN_DIR")) + "/../graph_stubs";
        host::env_set("PATH", (stubs + ":" + std::getenv("PATH")).c_str());
        host::env_set("QRX_STUB_LOG", path("log").c_str());
        session_block().spawn_mode = 2;
        host::env_remove("CGIPATH");
        testing_support::write_file(path("CGI.CFG"), "DISPLAY\n");
    }
    // The fit of action 4 and the plot of factors 1 and 2 with the interaction.
    void plot(int analysis) {
        RsmAnalysisCall call;
        call.action = 4;
        call.runs = design_spec().runs;
        call.analysis = int16_t(analysis);
        call.width_status = 48;
        set_title_line(2, "2**( 2-0) second order central composite design");
        window_stack_into_design_area();
        ASSERT_TRUE(rsm_analysis(call));
        window_stack_to_module_array();
        int16_t action = 4, first = 1, second = 2, wanted = 2, scratch = 0;
        int16_t order = int16_t(analysis);
        uint8_t built = 1;
        contour_plot({&action, &first, &second, &order, &call.intercept, &built, &wanted, &scratch});
    }
    static const PlotRecord& record(int n) { return graph_store()->plots[n - 1]; }
    static std::vector<GraphPoint> points(int n) {
        auto* block = host::resolve_as<PointBlock>(record(n).first_block);
        return std::vector<GraphPoint>(block_points(block), block_points(block) + block->capacity);
    }
    static std::string title(int n) { return graph_store()->titles[n - 1].text; }
    static int drawn() {
        int n = 0;
        while (n < kPlotCount && record(n + 1).graph_type == kLine) ++n;
        return n;
    }
};

TEST_F(ContourGraph, PairsOfLevelsOfTheProcessSurface) {
    load(rsm_test::process_runs(), 1, 1.414f);
    plot(2);
    const GraphStore& g = *graph_store();
    // The titles: the plot's own first line, the design title and the fit's mean line.
    EXPECT_EQ(title(1), "Contour plot of Y by variables: X1 & X2");
    EXPECT_EQ(title(2), "2**( 2-0) second order central composite design");
    EXPECT_EQ(title(3).substr(0, 44), "\xE6 = 80.58572    \xE5 = 2.734357    Intercept = ");
    EXPECT_EQ(title(6), "X1");
    EXPECT_EQ(title(8), "X2");
    // The square: alpha 1.414 gives -2.2 to 2.2 on both axes, manual, step 1.
    for (int axis : {kLeftY, kRightY, kLowerX}) {
        EXPECT_EQ(g.axes.scaling[axis].scaling, kManual0);
        EXPECT_FLOAT_EQ(g.axes.scaling[axis].minimum, -2.2f);
        EXPECT_FLOAT_EQ(g.axes.scaling[axis].maximum, 2.2f);
        EXPECT_FLOAT_EQ(g.axes.scaling[axis].step, 1.0f);
    }
    EXPECT_EQ(g.axes.grid_lines, kGridNone);
    // Responses 75.6 to 84.3 widen to 74 ... 86 in steps of 2: levels 74, 75, ... 87 in
    // seven pairs; the surface (highest about 82.2) reaches the first five.
    EXPECT_EQ(g.context.plot_count, 10);
    ASSERT_EQ(drawn(), 5);
    const uint8_t colours[5] = {10, 12, 5, 15, 1};
    for (int t = 1; t <= 5; ++t) {
        SCOPED_TRACE(t);
        const std::string upper = std::to_string(72 + 2 * t) + ".00 to";
        const std::string lower = std::to_string(73 + 2 * t) + ".00   ";
        EXPECT_EQ(std::string(record(t).legend1, 8), upper);
        EXPECT_EQ(std::string(record(t).legend2, 8), lower);
        EXPECT_EQ(record(t).legend1[8], '\0');
        EXPECT_EQ(record(t).supplied_points, kPairPoints);
        EXPECT_EQ(record(t).line_style, t - 1);
        EXPECT_EQ(record(t).line_colour, colours[t - 1]);
    }
    // The design points: cube corners, centre, star points at 1.41.
    const PlotRecord& design = record(6);
    EXPECT_EQ(design.graph_type, kScatter);
    EXPECT_STREQ(design.legend1, "DESIGN");
    EXPECT_EQ(design.figures, 3);
    const auto dp = points(6);
    ASSERT_EQ(dp.size(), 10u);
    EXPECT_EQ(dp[0].x, -1.0f);
    EXPECT_EQ(dp[0].y, -1.0f);
    EXPECT_EQ(dp[4].x, 0.0f);
    EXPECT_FLOAT_EQ(dp[5].x, -1.41f);
    EXPECT_FLOAT_EQ(dp[8].y, 1.41f);
    EXPECT_TRUE(is_break(dp[9]));
    for (int n = 7; n <= kPlotCount; ++n) EXPECT_EQ(record(n).graph_type, kPlotNotInUse);
    EXPECT_EQ(host::to_linear(g.context.plots[10]), 0u);
    EXPECT_EQ(host::to_linear(g.context.plots[11]), 0u);
}

TEST_F(ContourGraph, ALevelOfTheFittedSurfaceLiesOnIt) {
    load(rsm_test::process_runs(), 1, 1.414f);
    plot(2);
    // b0 and the five terms of time (x) and temperature (y), from the independent fit.
    const double b0 = 81.8666623, bx = 0.9325408, by = 0.5777122, bxx = -1.3085554,
                 byy = -0.9334422, bxy = 0.125;
    for (int t = 1; t <= drawn(); ++t) {
        const auto level = points(t);
        for (int half = 0; half < 2; ++half) {
            const double z = 74.0 + 2.0 * (t - 1) + half;
            for (int i = 0; i < kLevelPoints; ++i) {
                const GraphPoint& q = level[size_t(half * kLevelPoints + i)];
                if (is_break(q) || std::fabs(q.y) >= 2.2f) continue;
                const double x = q.x, y = q.y;
                EXPECT_NEAR(b0 + bx * x + by * y + bxx * x * x + byy * y * y + bxy * x * y, z, 2e-3)
                    << t << " " << half << " " << i;
            }
        }
    }
}

TEST_F(ContourGraph, PairsBeyondThePlotRecordsTakeEveryOtherLevel) {
    // Responses of 0.325 to 8.575 round to -1 ... 10 in steps of 1: twelve pairs, more than
    // the records hold with the design points; the plot takes levels a whole step apart
    // instead (seven pairs: -1 to 0, 1 to 2, ...), and every record it fills is one of the ten.
    auto runs = rsm_test::process_runs();
    for (auto& r : runs) r.response = 0.325f + (r.response - 75.6f) * (8.25f / 8.7f);
    load(runs, 1, 1.414f);
    plot(2);
    const int n = drawn();
    ASSERT_GE(n, 1);
    ASSERT_LE(n, kMaxContourPairs);
    EXPECT_EQ(std::string(record(1).legend1, 8).substr(0, 8), "-1.00 to");
    EXPECT_EQ(std::string(record(1).legend2, 8), "0.000   ");
    EXPECT_EQ(std::string(record(2).legend1, 8), "1.000 to");
    EXPECT_EQ(record(n + 1).graph_type, kScatter);
    for (int t = n + 2; t <= kPlotCount; ++t) EXPECT_EQ(record(t).graph_type, kPlotNotInUse);
    EXPECT_EQ(graph_store()->context.plot_count, 10);
}

TEST_F(ContourGraph, CubeOnlyFitGivesStraightLinesAndNoStarPoints) {
    load(rsm_test::process_runs(), 1, 1.414f);
    plot(1);
    const auto dp = points(drawn() + 1);
    EXPECT_EQ(dp[4].x, 0.0f);
    for (size_t i = 5; i < 10; ++i) EXPECT_TRUE(is_break(dp[i])) << i;
}

}  // namespace

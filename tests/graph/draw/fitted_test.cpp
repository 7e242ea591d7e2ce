// Fitted functions against values worked out by hand: least-squares lines, the exponential
// curve, a line on a logarithmic axis, and the spline (its end points, the point it passes
// through, its end tangents, and the limit of 200 points).
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <sstream>

#include "draw_support.h"
#include "graph/draw/device.h"
#include "graph/draw/draw_graph.h"
#include "graph/draw/spline.h"

namespace {

using draw_test::add_plot;
using draw_test::bare_chart;
using draw_test::Recording;
using Lines = std::vector<std::string>;

struct Xy {
    long x, y;
};

// The points of a "polyline N x,y x,y ..." line.
std::vector<Xy> points_of(const std::string& line) {
    std::istringstream in(line);
    std::string word;
    int n = 0;
    in >> word >> n;
    std::vector<Xy> out;
    char comma;
    Xy p{};
    while (in >> p.x >> comma >> p.y) out.push_back(p);
    EXPECT_EQ(int(out.size()), n);
    return out;
}

// The polylines drawn after the fit's line attributes (colour 6, set only for the fit).
Lines fit_lines(const Recording& r) {
    Lines out;
    bool in_fit = false;
    for (const std::string& line : r.lines()) {
        if (line == "line_colour 6") in_fit = true;
        else if (line.rfind("clip_rectangle", 0) == 0) in_fit = false;
        else if (in_fit && line.rfind("polyline", 0) == 0) out.push_back(line);
    }
    return out;
}

modlib::PlotRecord& fitted(draw_test::GraphStore& s, int kind, const std::vector<modlib::GraphPoint>& points) {
    auto& p = add_plot(s, 0, modlib::kScatter, points);
    p.fitted_function = uint8_t(kind);
    p.fit_colour = 6;
    return p;
}

// X 0-10 (3184 units a step of 1), Y 0-80 (398 units a step of 1), both from 400.
TEST(Fits, TheLeastSquaresLineRunsAcrossThePlotArea) {
    {
        // Through (2, 20) and (4, 24): y = 16 + 2x; 16 at x 0 and 36 at x 10.
        Recording r;
        auto& s = bare_chart({0, 10, 1}, {0, 80, 10});
        fitted(s, 1, {{2, 20}, {4, 24}});
        ASSERT_EQ(graph_draw::draw_graph(s.context, graph_draw::kDisplay), 0);
        EXPECT_EQ(fit_lines(r), (Lines{"polyline 2 400,6768 32240,14728"}));
    }
    // (1, 2), (2, 3), (3, 5): slope Sxy / Sxx = 3 / 2, intercept 10/3 - 2 * 1.5 = 1/3; at
    // x 0: 400 + 132.7, at x 10 (15.33): 400 + 6102.7.
    Recording r;
    auto& s = bare_chart({0, 10, 1}, {0, 80, 10});
    fitted(s, 1, {{1, 2}, {2, 3}, {3, 5}});
    ASSERT_EQ(graph_draw::draw_graph(s.context, graph_draw::kDisplay), 0);
    EXPECT_EQ(fit_lines(r), (Lines{"polyline 2 400,532 32240,6502"}));
}

TEST(Fits, NoFitWithFewerThanTwoPointsOrOneXOnly) {
    for (const std::vector<modlib::GraphPoint>& points :
         {std::vector<modlib::GraphPoint>{{2, 20}}, std::vector<modlib::GraphPoint>{{0.1f, 20}, {0.1f, 30}, {0.1f, 40}}}) {
        for (int kind : {1, 2, 3}) {
            Recording r;
            auto& s = bare_chart({0, 10, 1}, {0, 80, 10});
            fitted(s, kind, points);
            ASSERT_EQ(graph_draw::draw_graph(s.context, graph_draw::kDisplay), 0);
            EXPECT_EQ(fit_lines(r), Lines{}) << kind;
        }
    }
}

TEST(Fits, TheExponentialThroughPowersOfEIsEToTheX) {
    Recording r;
    // X 0-2 (15920 units a step of 1), Y 0-8 (3980 units a step of 1).
    auto& s = bare_chart({0, 2, 1}, {0, 8, 1});
    const double e = std::exp(1.0);
    fitted(s, 3, {{0, 1}, {1, float(e)}, {2, float(e * e)}});
    ASSERT_EQ(graph_draw::draw_graph(s.context, graph_draw::kDisplay), 0);
    const Lines lines = fit_lines(r);
    ASSERT_EQ(lines.size(), 1u);
    const std::vector<Xy> curve = points_of(lines[0]);
    // Samples every 0.01 from 0 to 2: 201 of them.
    ASSERT_EQ(curve.size(), 201u);
    EXPECT_EQ(curve[0].x, 400);
    EXPECT_NEAR(curve[0].y, 4380, 1.0);  // e^0 = 1 (of points stored as 4-byte reals)
    EXPECT_EQ(curve[100].x, 16320);
    EXPECT_NEAR(curve[100].y, 400 + 3980 * 2.718281828, 1.0);
    EXPECT_EQ(curve[200].x, 32240);
    EXPECT_NEAR(curve[200].y, 400 + 3980 * 7.389056099, 1.0);
    EXPECT_NEAR(curve[50].y, 400 + 3980 * std::exp(0.5), 1.0);
}

TEST(Fits, ALineOnALogarithmicAxisStopsWhereItFallsBelowZero) {
    Recording r;
    auto& s = bare_chart({0, 10, 1}, {1, 1000, 100});
    s.axes.scaling[modlib::kLeftY].type = 1;
    // y = 7 - 2x: positive up to x 3.5; samples every 0.05 from 0.
    fitted(s, 1, {{1, 5}, {2, 3}});
    ASSERT_EQ(graph_draw::draw_graph(s.context, graph_draw::kDisplay), 0);
    const Lines lines = fit_lines(r);
    ASSERT_EQ(lines.size(), 1u);
    const std::vector<Xy> curve = points_of(lines[0]);
    ASSERT_EQ(curve.size(), 70u);  // x 0 to 3.45
    // At x 0: log10(7) of the 3 decades over 31840 units.
    EXPECT_EQ(curve[0].x, 400);
    EXPECT_NEAR(curve[0].y, 400 + 31840 / 3.0 * std::log10(7.0), 1.0);
    EXPECT_NEAR(curve[20].y, 400 + 31840 / 3.0 * std::log10(5.0), 1.0);  // x 1
}

TEST(Fits, TheLogarithmicCurveStartsAtTheSmallestPositiveX) {
    Recording r;
    auto& s = bare_chart({0, 10, 1}, {0, 80, 10});
    // y = 10 + 10 ln x through (1, 10) and (e, 20); the point at x 0 is left out.
    fitted(s, 2, {{0, 50}, {1, 10}, {float(std::exp(1.0)), 20}});
    ASSERT_EQ(graph_draw::draw_graph(s.context, graph_draw::kDisplay), 0);
    const Lines lines = fit_lines(r);
    ASSERT_EQ(lines.size(), 1u);
    const std::vector<Xy> curve = points_of(lines[0]);
    ASSERT_EQ(curve.size(), 201u);  // from 1 to 10 in steps of 0.045
    EXPECT_EQ(curve[0].x, 3584);
    EXPECT_EQ(curve[0].y, 4380);
    EXPECT_EQ(curve.back().x, 32240);
    EXPECT_NEAR(curve.back().y, 400 + 398 * (10 + 10 * std::log(10.0)), 1.0);
}

// The spline through (0, 0), (1, 0.5), (2, 0): equal chords, so by symmetry its middle
// knot value is the peak; the end tangents follow the first and the last chord.
TEST(Fits, TheSplinePassesThroughItsPointsWithTangentsAlongTheEndChords) {
    std::vector<graph_draw::SplinePoint> samples;
    ASSERT_TRUE(graph_draw::fit_spline({{0, 0}, {1, 0.5}, {2, 0}}, samples));
    ASSERT_EQ(samples.size(), 200u);
    EXPECT_DOUBLE_EQ(samples.front().x, 0);
    EXPECT_DOUBLE_EQ(samples.back().x, 2);
    EXPECT_DOUBLE_EQ(samples.back().y, 0);
    double peak = 0, peak_x = 0;
    for (const auto& s : samples)
        if (s.y > peak) peak = s.y, peak_x = s.x;
    EXPECT_NEAR(peak, 0.5, 1e-4);
    EXPECT_NEAR(peak_x, 1, 0.02);
    for (size_t j = 0; j < samples.size(); ++j) {
        EXPECT_NEAR(samples[j].x, 2 - samples[199 - j].x, 1e-9) << j;
        EXPECT_NEAR(samples[j].y, samples[199 - j].y, 1e-9) << j;
    }
    // The first step's secant, 1/199 of the way along, is near the tangent's slope 0.5.
    const double slope = (samples[1].y - samples[0].y) / (samples[1].x - samples[0].x);
    EXPECT_NEAR(slope, 0.5, 0.03);
    // Fewer than three points make no spline.
    EXPECT_FALSE(graph_draw::fit_spline({{0, 0}, {1, 1}}, samples));
}

TEST(Fits, TheSplineOfAPlotCountsRepeatedPointsOnceAndReachesBothEnds) {
    Recording r;
    auto& s = bare_chart({0, 10, 1}, {0, 80, 10});
    fitted(s, 4, {{1, 10}, {1, 10}, {5, 40}, {9, 20}, {9, 20}});
    ASSERT_EQ(graph_draw::draw_graph(s.context, graph_draw::kDisplay), 0);
    const Lines lines = fit_lines(r);
    ASSERT_EQ(lines.size(), 1u);
    const std::vector<Xy> curve = points_of(lines[0]);
    ASSERT_EQ(curve.size(), 200u);
    EXPECT_EQ(curve.front().x, 3584);
    EXPECT_EQ(curve.front().y, 4380);
    EXPECT_EQ(curve.back().x, 29056);
    EXPECT_EQ(curve.back().y, 8360);
    bool through_middle = false;
    for (const Xy& p : curve) through_middle = through_middle || (std::abs(p.x - 16320) < 200 && std::abs(p.y - 16320) < 60);
    EXPECT_TRUE(through_middle);
}

TEST(Fits, ASplineOverMoreThan200PointsIsError231) {
    Recording r;
    auto& s = bare_chart({0, 10, 1}, {0, 80, 10});
    auto& p = fitted(s, 4, {});
    std::vector<modlib::GraphPoint> points;
    for (int i = 0; i < 201; ++i) points.push_back({i < 5 ? float(i) : 50.0f, 10});  // most out of range
    draw_test::give_points(p, points);
    EXPECT_EQ(graph_draw::draw_graph(s.context, graph_draw::kDisplay), graph_draw::kSplineTooManyPoints);
    points.pop_back();
    draw_test::give_points(p, points);
    EXPECT_EQ(graph_draw::draw_graph(s.context, graph_draw::kDisplay), 0);
}

}  // namespace

// Fitted functions of a plot: least-squares lines (LIN), logarithmic (LOG) and exponential
// (EXP) curves, and the interpolating spline (SPLINE).
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "graph/draw/plot_walk.h"
#include "graph/draw/plots.h"
#include "graph/draw/spline.h"

namespace graph_draw {
namespace {

using host::CgiPoint;
using modlib::GraphPoint;

enum FitKind : int { kFitLin = 1, kFitLog = 2, kFitExp = 3, kFitSpline = 4 };
constexpr double FitSampleStep = 0.005;  // of the sampled x range: about 200 samples
constexpr double SplineYWeight = 0.125;  // the y range against the x range in a spline
constexpr int kMostSamples = 202;

// y = a + b x by least squares over (u, v) pairs; false for fewer than two points or when
// every u is the same.
struct Regression {
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    double low = HUGE_VAL, high = -HUGE_VAL;
    double a = 0, b = 0;

    void add(double u, double v) {
        n += 1;
        sx += u;
        sy += v;
        sxx += u * u;
        sxy += u * v;
        low = std::min(low, u);
        high = std::max(high, u);
    }
    bool solve() {
        const double d = n * sxx - sx * sx;
        if (n < 2 || !(high > low) || !(d > 0)) return false;
        a = (sxx * sy - sx * sxy) / d;
        b = (n * sxy - sx * sy) / d;
        return true;
    }
};

std::vector<GraphPoint> points_used(const PlotDraw& d) {
    std::vector<GraphPoint> points;
    PointWalk walk(d, d.plot, d.count);
    GraphPoint point;
    while (walk.next(point)) points.push_back(point);
    return points;
}

// Samples of f from `start` to the X maximum in steps of 1/200 of that range, drawn as one
// polyline; `skip_nonpositive` leaves out samples at or below 0 on a logarithmic Y axis.
void sample_curve(const PlotDraw& d, double start, const std::function<double(double)>& f,
                  bool skip_nonpositive) {
    const AxisScale& sx = d.p->scales[modlib::kLowerX];
    const bool log_y = d.p->scales[d.y_axis].logarithmic;
    const double step = FitSampleStep * (sx.maximum - start);
    std::vector<CgiPoint> line;
    for (int k = 0; k < kMostSamples; ++k) {
        const double x = start + k * step;
        const double y = f(x);
        if (!(skip_nonpositive && log_y && y <= 0))
            line.push_back(device_point(map_plot_x(d, x), map_plot_y(d, y)));
        if (x >= sx.maximum || !(step > 0)) break;
    }
    draw_polyline(int(line.size()), line.data());
}

void draw_regression(const PlotDraw& d, int kind) {
    Regression r;
    double smallest_positive_x = HUGE_VAL;
    for (const GraphPoint& point : points_used(d)) {
        const double x = point.x, y = point.y;
        if (kind == kFitLin) {
            r.add(x, y);
        } else if (kind == kFitLog) {
            if (x <= 0) continue;
            r.add(std::log(x), y);
            smallest_positive_x = std::min(smallest_positive_x, x);
        } else {
            if (y <= 0) continue;
            r.add(x, std::log(y));
        }
    }
    if (!r.solve()) return;
    const double a = r.a, b = r.b;
    const AxisScale& sx = d.p->scales[modlib::kLowerX];
    if (kind == kFitLin) {
        auto f = [a, b](double x) { return a + b * x; };
        if (!sx.logarithmic && !d.p->scales[d.y_axis].logarithmic) {
            draw_line(d.p->plot.left, map_plot_y(d, f(sx.minimum)), d.p->plot.right,
                      map_plot_y(d, f(sx.maximum)));
            return;
        }
        sample_curve(d, sx.minimum, f, true);
    } else if (kind == kFitLog) {
        sample_curve(d, smallest_positive_x, [a, b](double x) { return a + b * std::log(x); }, true);
    } else {
        const double factor = std::exp(a);
        sample_curve(d, sx.minimum, [factor, b](double x) { return factor * std::exp(b * x); },
                     false);
    }
}

// Value -> spline coordinate: x over [0, 1] and y over [0, 1/8] of the axes' ranges.
double normalise_x(const AxisScale& sx, double x) {
    return (x - sx.minimum) / (sx.maximum - sx.minimum);
}
double normalise_y(const AxisScale& sy, double y) {
    return (y - sy.minimum) / (sy.maximum - sy.minimum) * SplineYWeight;
}

// The spline through the points in the plot's normalised frame.
void draw_spline(const PlotDraw& d) {
    if (d.count > kMostSplinePoints) {
        fail_drawing(kSplineTooManyPoints);
        return;
    }
    const AxisScale& sx = d.p->scales[modlib::kLowerX];
    const AxisScale& sy = d.p->scales[d.y_axis];
    const double wx = sx.maximum - sx.minimum, wy = sy.maximum - sy.minimum;
    std::vector<SplinePoint> points;
    const GraphPoint* previous = nullptr;
    const std::vector<GraphPoint> used = points_used(d);
    for (const GraphPoint& point : used) {
        if (previous && point.x == previous->x && point.y == previous->y) continue;
        previous = &point;
        points.push_back({normalise_x(sx, point.x), normalise_y(sy, point.y)});
    }
    std::vector<SplinePoint> samples;
    if (!fit_spline(points, samples)) return;
    std::vector<CgiPoint> run;
    auto flush = [&] {
        draw_polyline(int(run.size()), run.data());
        run.clear();
    };
    for (const SplinePoint& s : samples) {
        const double x = s.x * wx + sx.minimum, y = s.y * wy / SplineYWeight + sy.minimum;
        if ((sy.logarithmic && y <= 0) || (sx.logarithmic && x <= 0)) {
            flush();
            continue;
        }
        run.push_back(device_point(map_plot_x(d, x), map_plot_y(d, y)));
    }
    flush();
}

}  // namespace

void draw_fitted_function(const PlotDraw& d, int kind) {
    if (kind == kFitSpline) draw_spline(d);
    else if (kind >= kFitLin && kind <= kFitExp) draw_regression(d, kind);
}

}  // namespace graph_draw

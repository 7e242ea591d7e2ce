// The march of one contour level.
#include "exp/rsm/contour_trace.h"

#include <algorithm>
#include <cmath>

#include "modlib/stats/missing_value.h"

namespace design {
namespace {

using modlib::GraphPoint;

// Turns one response level into a broken line of points. Each step takes one grid column, solves
// the level's equation for y there and appends a point or a break. At a frame side, or at a tip
// where no real root is left, the direction flips, so a closed contour gets its lower half going
// right and its upper half coming back. The steps share the column number, the direction, the
// refinement counters and the next free slot, so a LevelMarch serves one run. contour_square sets
// the grid so that 77 steps span the square.
constexpr double kTiny = 1.0e-30;
constexpr double kFarRoot = 3.0e20;
constexpr int kRefinements = 10;
// The refinements of one step turn the march at most this often before the step gives up.
constexpr int kMaxRetries = 4 * kRefinements;

bool is_break(const GraphPoint& p) { return modlib::is_missing_real(p.y); }
GraphPoint break_point() { return GraphPoint{modlib::missing_real(), modlib::missing_real()}; }

// A root beyond 3.0E20 in magnitude is dropped.
void discard_far_roots(bool& have1, double y1, bool& have2, double y2) {
    if (have1 && std::fabs(y1) > kFarRoot) have1 = false;
    if (have2 && std::fabs(y2) > kFarRoot) have2 = false;
}

class LevelMarch {
public:
    LevelMarch(const ContourSurface& s, const ContourSquare& q, double z, GraphPoint* points)
        : s_(s), w_(q.half_width), h_(q.step), z_(z), points_(points) {}

    bool run() {
        // Slots the march does not reach must read as breaks, so all are cleared first.
        for (int i = 0; i < kLevelPoints; ++i) points_[i] = break_point();
        for (int i = 0; i < kMarchSteps; ++i) step();
        // The last slot is kept for the break that ends the level.
        put(break_point());
        return valid_;
    }

private:
    // Into the next slot; the march never takes the slot of the closing break.
    void put(const GraphPoint& p) {
        if (used_ < kLevelPoints) points_[used_++] = p;
    }
    void put_in_march(const GraphPoint& p) {
        // At most 160 slots go to the march, and further points are dropped silently; slot 161
        // stays free for the closing break.
        if (used_ < kMarchSteps) points_[used_++] = p;
    }
    const GraphPoint* previous() const {
        return used_ > 0 && !is_break(points_[used_ - 1]) ? &points_[used_ - 1] : nullptr;
    }

    // Where the segment from (xa, ya) to (xb, yb) crosses the frame line on the side of y.
    GraphPoint crossing(float xa, double ya, float xb, double yb, double y) const {
        const double frame = y > 0 ? w_ : -w_;
        // The callers pass ends on either side of the frame, so the divisor is not zero: with W
        // 1.2, y going from 1.0 to 1.5 gives t = 0.2 / 0.5 = 0.4.
        const double t = (frame - ya) / (yb - ya);
        return GraphPoint{float(xa + t * (xb - xa)), float(frame)};
    }

    void end_with_break() {
        // A refinement still under way means the march was at a tip, so it turns back here.
        if (tips_ || roots_) d_ = -d_;
        tips_ = roots_ = 0;
        put_in_march(break_point());
    }

    void append(double value) {
        const int march = d_;
        if (tips_ || roots_) d_ = -d_;
        tips_ = roots_ = 0;
        written_ = true;
        GraphPoint point{x_, float(value)};
        if (const GraphPoint* prev = previous()) {
            // The previous point taken one grid step before the new one.
            const float xa = x_ - float(march) * h_;
            const double ya = prev->y;
            if (std::fabs(value) > w_ && std::fabs(ya) < w_) {
                point = crossing(xa, ya, x_, value, value);
            } else if (std::fabs(ya) > w_ && std::fabs(value) < w_) {
                // The earlier point lay outside, so it is moved onto the frame and the line starts
                // there.
                points_[used_ - 1] = crossing(xa, ya, x_, value, ya);
            }
        }
        put_in_march(point);
        valid_ = true;
    }

    // A straight line (no x**2 term) leaving the square: the crossing, then a break.
    bool leaves_square(double value) {
        const GraphPoint* prev = previous();
        if (outside_ && std::fabs(value) > w_) return true;
        outside_ = false;
        if (!prev || std::fabs(value) <= w_) return false;
        if (std::fabs(prev->y) <= w_) {
            put_in_march(crossing(x_ - float(d_) * h_, prev->y, x_, value, value));
            // The crossing and its break fill two slots, so the next step is skipped to keep to
            // one slot per step.
            skip_ = true;
        }
        outside_ = true;
        return true;
    }

    void step() {
        if (skip_) {
            skip_ = false;
            return;
        }
        for (int retry = 0; retry < kMaxRetries; ++retry) {
            // A fresh step moves to the next column; during a refinement x_ keeps its fractional
            // place and g_ stays.
            if (tips_ == 0 && roots_ == 0) {
                g_ += d_;
                x_ = -w_ + float(g_ - 1) * h_;
            }
            if (x_ < -w_ || x_ > w_) {
                put_in_march(break_point());
                d_ = -d_;
                return;
            }
            const double x = x_;
            const double a = s_.byy, b = s_.bxy * x + s_.by, c = s_.bx * x + s_.bxx * x * x + s_.b0 - z_;
            const double discriminant = b * b - 4.0 * a * c;
            if (discriminant < 0.0) {
                if (!written_) return end_with_break();
                // Past a tip, x backs up by ninths of a step until a real root returns; append
                // then writes that point and turns the march. After ten moves without a root the
                // march turns anyway.
                x_ -= float(d_) * h_ / 9.0f;
                if (++tips_ == kRefinements) {
                    tips_ = 0;
                    d_ = -d_;
                }
                continue;
            }
            const double sign = b != 0.0 ? (b > 0.0 ? 1.0 : -1.0) : 1.0;
            // Giving the square root the sign of b avoids cancellation, and a straight line needs
            // no formula of its own: a = 0, b = 4, c = 2 gives q = -4 and y2 = -0.5.
            const double q = -(b + sign * std::sqrt(discriminant)) / 2.0;
            if (std::fabs(a) < kTiny && std::fabs(q) < kTiny) return end_with_break();
            bool have1 = std::fabs(a) >= kTiny, have2 = std::fabs(q) >= kTiny;
            const double y1 = have1 ? q / a : 0.0, y2 = have2 ? c / q : 0.0;
            discard_far_roots(have1, y1, have2, y2);
            double value;
            if (s_.bxx != 0.0) {
                if (!(d_ > 0 ? have1 : have2)) {
                    if (!written_) return end_with_break();
                    x_ -= float(d_) * h_ / 10.0f;
                    if (++roots_ == kRefinements) {
                        roots_ = 0;
                        d_ = -d_;
                    }
                    continue;
                }
                // With roots -0.5 and 0.5 the march takes -0.5 going right and 0.5 going left.
                if (have1 && have2) value = d_ > 0 ? std::min(y1, y2) : std::max(y1, y2);
                else value = have1 ? y1 : y2;
            } else {
                if (!have1 && !have2) return end_with_break();
                value = have2 ? y2 : y1;
                if (leaves_square(value)) return end_with_break();
            }
            return append(value);
        }
        end_with_break();
    }

    const ContourSurface& s_;
    const float w_;
    const float h_;
    const double z_;
    GraphPoint* points_;
    int used_ = 0;
    bool valid_ = false;
    int g_ = 0;
    int d_ = 1;
    int tips_ = 0;
    int roots_ = 0;
    float x_ = 0.0f;
    bool written_ = false;
    bool skip_ = false;
    bool outside_ = false;
};

}  // namespace

ContourSquare contour_square(float star_distance) {
    ContourSquare q;
    // The frame lies beyond the star points: distance 1.414 gives floor(2.414) = 2, so W = 2.2.
    const float r = std::floor(std::fabs(star_distance) + 1.0f);
    q.half_width = r + 0.2f;
    q.step = 4.0f * q.half_width / 154.0f;
    return q;
}

bool trace_contour_level(const ContourSurface& surface, const ContourSquare& square, double z,
                         modlib::GraphPoint* points) {
    LevelMarch march(surface, square, z, points);
    return march.run();
}

}  // namespace design

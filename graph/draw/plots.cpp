// One plot: its attributes, the rules of its graph type, markers and the line algorithm
// of LINE and STEP plots.
#include "graph/draw/plots.h"

#include <algorithm>

#include "graph/draw/axis_map.h"
#include "graph/draw/plot_walk.h"
#include "host/interrupts.h"

namespace graph_draw {
namespace {

using modlib::GraphPoint;
using host::CgiPoint;

bool missing(const GraphPoint& point) { return graph_base::is_missing_point(point); }

// SCATTER has no area under it, BAR (DEV) no markers, and a MIN-MAX plot fills its ranges
// when its bars are filled.
void normalise_plot_flags(PlotDraw& d) {
    const modlib::PlotRecord& r = d.plot;
    d.fill_under = r.option79 != 0;
    d.marker_flag = r.option75 != 0;
    d.filled_bars = r.drawn_as != 0;
    switch (r.graph_type) {
        case modlib::kScatter: d.fill_under = false; break;
        case modlib::kBarDev: d.marker_flag = false; break;
        case modlib::kMinMaxX:
        case modlib::kMinMaxY: d.fill_under = d.filled_bars; break;
        default: break;
    }
}

void drop_line(const CgiPoint& at) {
    const CgiPoint line[2] = {at, {at.x, 0}};
    draw_outline(2, line);
}

// A LINE or STEP plot: polylines of up to 200 points, a new one after every missing point,
// with the area under each filled down to device y 0 when asked.
class LineDrawer {
public:
    explicit LineDrawer(const PlotDraw& d) : d_(d), step_(d.plot.graph_type == modlib::kStep) {
        graph_base::open_plot_cursor(cursor_, d.plot, 0);
        batch_.reserve(kLineBatch + 3);
    }

    void draw() {
        while (start_segment()) {
            if (counted_ >= d_.count) {
                end_segment();
                return;
            }
            if (!continue_segment()) return;
        }
    }

private:
    // The first point of a segment; false when none is left.
    bool start_segment() {
        GraphPoint point;
        while (graph_base::read_point(cursor_, point) == 1) {
            if (missing(point) || !d_.in_ranges(point)) continue;
            batch_.assign(1, d_.device_of(point));
            first_ = batch_[0];
            first_dropped_ = false;
            ++counted_;
            return true;
        }
        return false;
    }

    // The segment's further points; false when the line is done.
    bool continue_segment() {
        GraphPoint point;
        while (true) {
            const int read = graph_base::read_point(cursor_, point);
            if (read != 1 || missing(point)) {
                end_segment();
                return read == 1;
            }
            if (!d_.in_ranges(point)) continue;
            ++counted_;
            append(d_.device_of(point));
            if (counted_ >= d_.count) {
                end_segment();
                return false;
            }
        }
    }

    void append(const CgiPoint& at) {
        const size_t need = step_ ? 2 : 1;
        if (batch_.size() + need > size_t(kLineBatch)) {
            close_batch();
            if (d_.fill_under && !first_dropped_) {
                drop_line(first_);
                first_dropped_ = true;
            }
            batch_.assign(1, batch_.back());
        }
        if (step_) batch_.push_back({at.x, batch_.back().y});
        batch_.push_back(at);
    }

    void close_batch() {
        const size_t n = batch_.size();
        const CgiPoint first = batch_.front(), last = batch_.back();
        batch_.push_back({last.x, 0});
        batch_.push_back({first.x, 0});
        batch_.push_back(first);
        draw_point_set(false, true, d_.fill_under, int(batch_.size()), batch_.data());
        batch_.resize(n);
        host::poll_timer_ticks();
    }

    void end_segment() {
        close_batch();
        if (!d_.fill_under) return;
        if (!first_dropped_) drop_line(first_);
        drop_line(batch_.back());
    }

    const PlotDraw& d_;
    const bool step_;
    graph_base::PointCursor cursor_;
    std::vector<CgiPoint> batch_;
    CgiPoint first_;
    bool first_dropped_ = false;
    int counted_ = 0;
};

void draw_lines_and_markers(const PlotDraw& d) {
    LineDrawer(d).draw();
    if (!d.marker_flag) return;
    draw_marker_backgrounds(d);
    draw_plot_markers(d);
}

}  // namespace

CgiPoint PlotDraw::device_of(const GraphPoint& point) const {
    return device_point(map_x().map(point.x), map_y().map(point.y));
}

bool PlotDraw::in_ranges(const GraphPoint& point) const {
    return point_in_ranges(*p, y_axis, point.x, point.y);
}

PointWalk::PointWalk(const PlotDraw& d, const modlib::PlotRecord& plot, int count)
    : d_(&d), count_(std::max(count, 0)) {
    graph_base::open_plot_cursor(cursor_, plot, 0);
}

bool PointWalk::next(GraphPoint& point) {
    while (taken_ < count_ && graph_base::read_point(cursor_, point) == 1) {
        if (missing(point) || !d_->in_ranges(point)) continue;
        ++taken_;
        return true;
    }
    return false;
}

std::vector<CgiPoint> device_points(const PlotDraw& d) {
    std::vector<CgiPoint> points;
    PointWalk walk(d, d.plot, d.count);
    GraphPoint point;
    while (walk.next(point)) points.push_back(d.device_of(point));
    return points;
}

void draw_plot_markers(const PlotDraw& d) {
    const std::vector<CgiPoint> points = device_points(d);
    for (size_t at = 0; at < points.size(); at += kMarkerBatch)
        draw_markers(int(std::min(points.size() - at, size_t(kMarkerBatch))), points.data() + at);
}

void draw_marker_backgrounds(const PlotDraw& d) {
    const int r = 100 * d.plot.marker_background;
    if (r == 0) return;
    set_fill_style(1, d.p->context->background_colour);
    for (const CgiPoint& at : device_points(d)) draw_bar(at.x - r, at.y + r, at.x + r, at.y - r);
    set_fill_style(d.plot.fill_pattern, d.plot.fill_colour);
}

void draw_plot(Picture& p, int index) {
    const auto* record = host::resolve_as<modlib::PlotRecord>(p.context->plots[index]);
    if (!record || record->graph_type >= modlib::kPlotNotInUse || record->supplied_points <= 0)
        return;
    PlotDraw d;
    d.p = &p;
    d.index = index;
    d.plot = *record;
    d.y_axis = y_axis_of(d.plot.y_scale);
    d.count = d.plot.supplied_points;
    d.drawable = p.scales[modlib::kLowerX].usable && p.scales[d.y_axis].usable;
    const DeviceState& s = device_state();
    set_clip(p.inner.left + s.x_pixel, p.inner.bottom + s.y_pixel, p.inner.right - s.x_pixel,
             p.inner.top - s.y_pixel);
    const modlib::PlotRecord& r = d.plot;
    set_marker_style(r.marker, r.marker_size, r.marker_colour);
    set_line_style(r.line_style, r.line_size, r.line_colour);
    set_fill_style(r.fill_pattern, r.fill_colour);
    normalise_plot_flags(d);
    if (d.drawable) {
        switch (r.graph_type) {
            case modlib::kScatter:
                if (r.marker != kMarkerNone) draw_plot_markers(d);
                break;
            case modlib::kLine:
            case modlib::kStep: draw_lines_and_markers(d); break;
            default: draw_bars(d); break;
        }
        if (r.fitted_function != 0) {
            set_line_style(r.fit_line_style, r.fit_size, r.fit_colour);
            draw_fitted_function(d, r.fitted_function);
        }
    }
    // Value labels of points near the plot's edges reach beyond it: they are written whole.
    clip_to_device();
    if (d.drawable && r.figures != 0) draw_value_labels(d);
    draw_legend_entry(d);
    host::poll_timer_ticks();
}

}  // namespace graph_draw

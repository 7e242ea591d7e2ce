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

// A vertical line from the point down to device y 0 in the fill colour.
void draw_drop_line(const CgiPoint& at) {
    const CgiPoint line[2] = {at, {at.x, 0}};
    draw_outline(2, line);
}

// A batch of a line: its polyline, with the area under it filled first when asked. The three
// points that close the area go below the plot area to device y 0.
void close_line_batch(const PlotDraw& d, PointBuffer& batch) {
    const int n = batch.count;
    const CgiPoint first = batch.points[0], last = batch.last();
    batch.add({last.x, 0});
    batch.add({first.x, 0});
    batch.add(first);
    draw_point_set(false, true, d.fill_under, batch.count, batch.points);
    batch.count = n;
    host::poll_timer_ticks();
}

// A LINE or STEP plot: polylines of up to 200 points, a new one after every missing point,
// with the area under each filled down to device y 0 when asked.
class LineDrawer {
public:
    explicit LineDrawer(const PlotDraw& d) : d_(d), step_(d.plot.graph_type == modlib::kStep) {
        graph_base::open_plot_cursor(cursor_, d.plot, 0);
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
        CgiPoint at;
        if (!next_device_point(d_, cursor_, at)) return false;
        batch_.count = 0;
        batch_.add(at);
        first_ = at;
        first_dropped_ = false;
        ++counted_;
        return true;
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
        const int need = step_ ? 2 : 1;
        if (batch_.count + need > kLineBatch) {
            close_line_batch(d_, batch_);
            if (d_.fill_under && !first_dropped_) {
                draw_drop_line(first_);
                first_dropped_ = true;
            }
            const CgiPoint joint = batch_.last();
            batch_.count = 0;
            batch_.add(joint);
        }
        if (step_) batch_.add({at.x, batch_.last().y});
        batch_.add(at);
    }

    void end_segment() {
        close_line_batch(d_, batch_);
        if (!d_.fill_under) return;
        if (!first_dropped_) draw_drop_line(first_);
        draw_drop_line(batch_.last());
    }

    const PlotDraw& d_;
    const bool step_;
    graph_base::PointCursor cursor_;
    PointBuffer batch_;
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

DeviceBox plot_clip_box(const Picture& p) {
    const DeviceState& s = device_state();
    return {p.inner.left + s.x_pixel, p.inner.bottom + s.y_pixel, p.inner.right - s.x_pixel,
            p.inner.top - s.y_pixel};
}

int map_plot_x(const PlotDraw& d, double x) { return map_lower_x(*d.p, x); }

int map_plot_y(const PlotDraw& d, double y) {
    return d.y_axis == modlib::kLeftY ? map_left_y(*d.p, y) : map_right_y(*d.p, y);
}

CgiPoint PlotDraw::device_of(const GraphPoint& point) const {
    return device_point(map_plot_x(*this, point.x), map_plot_y(*this, point.y));
}

bool PlotDraw::in_ranges(const GraphPoint& point) const {
    return point_in_ranges(*p, y_axis, point.x, point.y);
}

bool next_point_in_ranges(const PlotDraw& d, graph_base::PointCursor& cursor, GraphPoint& point) {
    while (graph_base::read_point(cursor, point) == 1)
        if (!missing(point) && d.in_ranges(point)) return true;
    return false;
}

bool next_device_point(const PlotDraw& d, graph_base::PointCursor& cursor, CgiPoint& at) {
    GraphPoint point;
    if (!next_point_in_ranges(d, cursor, point)) return false;
    at = d.device_of(point);
    return true;
}

PointWalk::PointWalk(const PlotDraw& d, const modlib::PlotRecord& plot, int count)
    : d_(&d), count_(std::max(count, 0)) {
    graph_base::open_plot_cursor(cursor_, plot, 0);
}

bool PointWalk::next(GraphPoint& point) {
    if (taken_ >= count_ || !next_point_in_ranges(*d_, cursor_, point)) return false;
    ++taken_;
    return true;
}

std::vector<CgiPoint> device_points(const PlotDraw& d) {
    std::vector<CgiPoint> points;
    PointWalk walk(d, d.plot, d.count);
    GraphPoint point;
    while (walk.next(point)) points.push_back(d.device_of(point));
    return points;
}

int fill_marker_batch(const PlotDraw& d, PointWalk& walk, PointBuffer& buffer) {
    buffer.count = 0;
    GraphPoint point;
    while (buffer.count < kMarkerBatch && walk.next(point)) buffer.add(d.device_of(point));
    return buffer.count;
}

void draw_plot_markers(const PlotDraw& d) {
    PointWalk walk(d, d.plot, d.count);
    PointBuffer buffer;
    while (fill_marker_batch(d, walk, buffer) > 0) draw_markers(buffer.count, buffer.points);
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
    const DeviceBox clip = plot_clip_box(p);
    set_clip(clip.left, clip.bottom, clip.right, clip.top);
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
    // Value labels are kept inside the plot area across (value_labels.cpp); one that reaches
    // above or below it is written whole.
    clip_to_device();
    if (d.drawable && r.figures != 0) draw_value_labels(d);
    draw_legend_entry(d);
    host::poll_timer_ticks();
}

}  // namespace graph_draw

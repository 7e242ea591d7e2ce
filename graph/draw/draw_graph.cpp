// The whole picture: the steps of a drawing in order.
#include "graph/draw/draw_graph.h"

#include <algorithm>
#include <cstring>

#include "graph/draw/axis_map.h"
#include "graph/draw/labels_marks.h"
#include "graph/draw/layout.h"
#include "host/interrupts.h"

namespace graph_draw {
namespace {

constexpr int kMargin = 400;  // between the titles and the plot area's box

void take_axes(Picture& p, const modlib::GraphContext& context) {
    const auto* axes = host::resolve_as<modlib::AxesRecord>(context.axes);
    if (axes) p.axes = *axes;
    else std::memset(static_cast<void*>(&p.axes), 0, sizeof p.axes);
    p.axes.scaling[modlib::kTopX] = p.axes.scaling[modlib::kLowerX];
    read_axis_scales(p);
    const modlib::AxisStyle& lower = p.axes.style[modlib::kLowerX];
    p.value_size = std::clamp<int>(lower.values_size, 0, kSizeSteps - 1);
    p.value_colour = lower.values_colour;
}

// Titles 7-8 upright at the left edge; the room of titles 0-4 at the top and 5-6 at the
// bottom, measured only (they are drawn over the plot area's width once it is known).
void place_side_titles(Picture& p, const modlib::GraphContext& context) {
    set_text_alignment(host::kAlignCentre, host::kAlignHalf);
    p.title_box = p.page;
    const int middle = (p.page.bottom + p.page.top) / 2;
    p.page.left = stack_titles(context, {7, 2, p.page.left, middle, 1, true, 1}, true);
    p.page.top = stack_titles(context, {0, 5, 0, p.page.top, -1, false, 1}, false);
    p.page.bottom = stack_titles(context, {5, 2, 0, p.page.bottom, 1, false, -1}, false);
    p.page.left += kMargin;
    p.page.bottom += kMargin;
    p.page.right -= kMargin;
    p.page.top -= kMargin;
}

void draw_top_and_bottom_titles(const Picture& p, const modlib::GraphContext& context) {
    const int centre = (p.plot.left + p.plot.right) / 2;
    stack_titles(context, {0, 5, centre, p.title_box.top, -1, false, 1}, true);
    stack_titles(context, {5, 2, centre, p.title_box.bottom, 1, false, -1}, true);
}

// A floating-point fault anywhere in the picture ends it with error 1000.
void check_float_faults() {
    if (host::poll_float_faults()) fail_drawing(kFloatingPointFault);
}

}  // namespace

int draw_graph(const modlib::GraphContext& context, int device) {
    DeviceState& d = device_state();
    d.error = 0;
    host::clear_float_faults();
    Picture& p = picture();
    p = Picture{};
    p.context = &context;
    if (prepare_device(device, context)) {
        take_axes(p, context);
        p.page = d.page;
        draw_outer_frame(p, context);
        place_side_titles(p, context);
        if (layout_plot_area(p)) {
            check_float_faults();
            draw_top_and_bottom_titles(p, context);
            draw_plot_area(p);
            draw_marks_and_labels(context, device != kDisplay);
            check_float_faults();
        } else {
            fail_drawing(kPlotAreaNoRoom);
        }
    }
    if (!device_failed() && device != kDisplay) close_device();
    return d.error;
}

}  // namespace graph_draw

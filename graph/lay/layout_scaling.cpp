// Fitting the automatic scales of the working axes.
#include "graph/lay/layout_scaling.h"

#include "graph/base/auto_scale.h"
#include "graph/lay/general_screen.h"
#include "graph/lay/layout_work.h"

namespace graph_lay {
namespace {

constexpr graph_base::DataScale kDataScale[kNumericScales] = {
    graph_base::kScaleLeftY, graph_base::kScaleX, graph_base::kScaleRightY};

AxisScaling& scaling(int scale) { return work().axes.scaling[scale]; }

}  // namespace

bool scale_is_automatic(int scale) { return scaling(scale).scaling < modlib::kManual0; }

int autoscale_axis(int scale) {
    LayoutWork& w = work();
    const graph_base::DataRange range = graph_base::scale_data_range(w.context, kDataScale[scale]);
    if (!range.found) return 1;
    if (graph_base::fit_scale_to_range(scaling(scale), range) != 0) {
        scaling(scale).type = 0;  // the graph keeps the scale, linear
        fail(graph_base::kErrorNotPositiveForLog);
    }
    return 0;
}

void switch_scale_mode(int scale) {
    LayoutWork& w = work();
    AxisScaling& s = scaling(scale);
    AxisScaling& kept = w.axes.further[scale];
    if (scale_is_automatic(scale)) {
        kept.type = s.type;
        kept.minimum = s.minimum;
        kept.maximum = s.maximum;
        kept.step = s.step;
        w.no_data[scale] = autoscale_axis(scale) != 0;
    } else if (kept.step != 0) {
        s.type = kept.type;
        s.minimum = kept.minimum;
        s.maximum = kept.maximum;
        s.step = kept.step;
    }
}

void copy_other_y_scale(int scale) {
    AxisScaling& s = scaling(scale);
    const AxisScaling& other = scaling(kRightYScale - scale);
    s.type = other.type;
    s.minimum = other.minimum;
    s.maximum = other.maximum;
    s.step = other.step;
}

void rescale_after_data() {
    LayoutWork& w = work();
    if (scale_is_automatic(kLeftYScale)) w.no_data[kLeftYScale] = autoscale_axis(kLeftYScale) != 0;
    if (scale_is_automatic(kXScale)) autoscale_axis(kXScale);
    if (scale_is_automatic(kRightYScale)) w.no_data[kRightYScale] = autoscale_axis(kRightYScale) != 0;
    if (scale_is_automatic(kRightYScale) && w.no_data[kRightYScale]) copy_other_y_scale(kRightYScale);
    if (scale_is_automatic(kLeftYScale) && w.no_data[kLeftYScale]) copy_other_y_scale(kLeftYScale);
    protect_scale_fields(kLeftYScale);
    protect_scale_fields(kRightYScale);
}

}  // namespace graph_lay

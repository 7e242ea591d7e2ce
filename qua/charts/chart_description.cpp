// The chart description record and the point buffer.
#include "qua/charts/chart_description.h"

#include <cstring>

#include "host/arena.h"
#include "modlib/core/dos/laid_over.h"
#include "modlib/stats/missing_value.h"

namespace qua {

ChartDescription& chart_description() {
    static ChartDescription d{};
    return d;
}

void reset_chart_series(ChartDescription& d) {
    for (int p = 0; p < kChartSeries; ++p) {
        std::memset(d.legend_1[p], ' ', kLabelChars);
        std::memset(d.legend_2[p], ' ', kLabelChars);
        d.legend_1[p][0] = d.legend_2[p][0] = '\0';
        d.point_count[p] = 0;
        d.start[p] = 0;
        d.graph_type[p] = modlib::kLine;
        d.marker[p] = 0;
    }
    std::memset(d.left_label_text, ' ', sizeof d.left_label_text);
    std::memset(d.right_label_text, ' ', sizeof d.right_label_text);
    for (auto& column : d.left_label_value)
        for (float& v : column) v = modlib::missing_real();
    for (auto& column : d.right_label_value)
        for (float& v : column) v = modlib::missing_real();
}

ChartFrame::ChartFrame() { std::memcpy(colours, kSeriesColours, sizeof colours); }

modlib::PointBlock* PlotPointBuffer::block(int start) const {
    if (!cells || start < 1 || start + 1 > kPointCells) return nullptr;
    return modlib::laid_over<modlib::PointBlock>(cells + start - 1);
}

modlib::GraphPoint* PlotPointBuffer::points(int start) const {
    modlib::PointBlock* b = block(start);
    return b ? modlib::block_points(b) : nullptr;
}

PlotPointBuffer& plot_point_buffer() {
    static PlotPointBuffer buffer{static_cast<float*>(host::place_in_data_segment(kPointBufferBytes))};
    return buffer;
}

}  // namespace qua

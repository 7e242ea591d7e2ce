// The point array and the parameter block of the process module's charts.
#include "pro/charts/chart_arrays.h"

#include <algorithm>
#include <cstring>

#include "host/arena.h"
#include "modlib/core/dos/laid_over.h"
#include "modlib/core/graph/point_block.h"

namespace process {
namespace {

using modlib::GraphPoint;
using modlib::PointBlock;

// Lays the plots of a chart end to end in one array of 4-byte elements and keeps the parameter
// block that describes them. put_plot reserves a block and records its start, count and style in a
// slot; pad_plot_series can afterwards lengthen short plots, which shifts later blocks and their
// recorded starts. The array and the parameter block are single static objects, so both need
// clearing before a new chart is laid out.
constexpr int kHeaderElements = 2;  // the 8-byte block header
constexpr int kLeastPoints = 10;

}  // namespace

ChartPointArray& chart_point_array() {
    static ChartPointArray array = [] {
        ChartPointArray a;
        a.elements = static_cast<float*>(
            host::place_in_data_segment(sizeof(float) * size_t(kChartPointElements)));
        return a;
    }();
    return array;
}

int16_t ChartPointArray::add_block(int n) {
    n = std::max(n, 0);
    const int needed = kHeaderElements + 2 * n;
    // A request that does not fit leaves the array unchanged and gives 0, which no block can have
    // because starts count from 1. On an empty array, 10 points take 2 + 20 = 22 elements from
    // start 1, and the next block starts at 23.
    if (!elements || used + needed > kChartPointElements) return 0;
    const int start = used + 1;
    modlib::lay_missing_point_block(elements + used, n);
    used += needed;
    return int16_t(start);
}

PointBlock* ChartPointArray::block(int16_t start) const {
    if (!elements || start < 1 || start > used) return nullptr;
    return modlib::laid_over<PointBlock>(elements + start - 1);
}

GraphPoint* ChartPointArray::points(int16_t start) const {
    PointBlock* b = block(start);
    return b ? modlib::block_points(b) : nullptr;
}

ChartPlotSpec& chart_plot_spec() {
    static ChartPlotSpec spec;
    return spec;
}

GraphPoint* put_plot(ChartPointArray& array, ChartPlotSpec& spec, int slot, const GraphPoint* points,
                     int n, const PlotStyle& style, int least) {
    const int room = std::max(n, least);
    const int16_t start = array.add_block(room);
    spec.start[slot] = start;
    // When no block was added, the slot gets count 0 beside start 0 but still receives its style,
    // and the null pointer from points() skips the copy.
    spec.count[slot] = start > 0 ? int16_t(room) : int16_t(0);
    spec.graph_type[slot] = style.type;
    spec.symbol_or_line[slot] = style.symbol;
    spec.pattern[slot] = style.pattern;
    spec.colour[slot] = style.colour;
    GraphPoint* p = array.points(start);
    if (p && points) std::copy(points, points + n, p);
    return p;
}

void set_text8(char* field, const char* text) {
    std::memset(field, ' ', 8);
    if (text) std::memcpy(field, text, std::min<size_t>(std::strlen(text), 8));
}

void clear_chart_plot_spec(ChartPlotSpec& spec) {
    spec = ChartPlotSpec{};
    for (int i = 0; i < kChartPlots; ++i) {
        std::memset(spec.legend1[i], ' ', 8);
        std::memset(spec.legend2[i], ' ', 8);
        spec.legend1[i][0] = spec.legend2[i][0] = '\0';
        spec.graph_type[i] = modlib::kLine;
    }
    std::memset(spec.top_titles, ' ', sizeof spec.top_titles);
    std::memset(spec.x_title, ' ', sizeof spec.x_title);
    std::memset(spec.y_titles, ' ', sizeof spec.y_titles);
    std::memset(spec.right_names, ' ', sizeof spec.right_names);
    std::memset(spec.left_names, ' ', sizeof spec.left_names);
    // Missing values, not zeros, mark unused label rows, since 0 is a valid axis position.
    for (auto& column : spec.right_values)
        for (float& v : column) v = modlib::missing_real();
    for (auto& column : spec.left_values)
        for (float& v : column) v = modlib::missing_real();
}

void pad_plot_series(ChartPointArray& points, ChartPlotSpec& spec) {
    for (int i = 0; i < kChartPlots; ++i) {
        PointBlock* block = points.block(spec.start[i]);
        if (!block || spec.count[i] >= kLeastPoints) continue;
        const int have = std::max<int>(spec.count[i], 0);
        const int extra = 2 * (kLeastPoints - have);
        if (points.used + extra > kChartPointElements) continue;
        // The blocks behind this one move up to make room for the missing points.
        const int end = spec.start[i] - 1 + kHeaderElements + 2 * have;
        // The ranges overlap, hence memmove. With 4 points in the block at start 1, end is 10 and
        // extra is 12, so a block at start 11 moves to 23.
        std::memmove(points.elements + end + extra, points.elements + end,
                     sizeof(float) * size_t(points.used - end));
        points.used += extra;
        // Blocks are picked by their position in the array, not by slot number, because slots need
        // not have been laid out in slot order.
        for (int j = 0; j < kChartPlots; ++j)
            if (j != i && spec.start[j] - 1 >= end) spec.start[j] = int16_t(spec.start[j] + extra);
        GraphPoint* p = modlib::block_points(block);
        for (int k = have; k < kLeastPoints; ++k)
            p[k] = GraphPoint{modlib::missing_real(), modlib::missing_real()};
        block->used = block->capacity = kLeastPoints;
        spec.count[i] = kLeastPoints;
    }
}

}  // namespace process

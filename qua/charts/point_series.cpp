// Series in the point buffer, their padding, and the shared routines of the plots.
#include "qua/charts/point_series.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

#include "modlib/stats/missing_value.h"
#include "qua/shewhart/chart_options.h"

namespace qua {
namespace {

// Series are laid into one buffer of float cells, each as a two-cell header followed by x, y
// pairs, and can then be spread out so that short ones reach ten points. A SeriesWriter is used as
// begin, then point or gap, then end, and it writes the starts and counts that pad_plot_series
// later reads and changes. Starts are cell numbers from 1, with 0 for no series. The smoothing
// line is separate and keeps its state in statics between calls, so two tables cannot be smoothed
// in turns.
constexpr int kHeaderCells = 2;
constexpr int kRingSize = 20;

bool present(float v) { return modlib::single_not_missing(v) != 0; }

void write_header(modlib::PointBlock* block, int points) {
    block->next = host::FarAddress{};
    block->used = int16_t(points);
    block->capacity = int16_t(points);
}

}  // namespace

int padded_cells(const int16_t* counts, int series) {
    // The spare cell is cell 1, left free by the packing. Counts of 5 and 12 give 1 + 22 + 26 = 49
    // cells.
    int cells = 1;
    for (int j = 0; j < series; ++j)
        cells += kHeaderCells + 2 * std::max<int>(counts[j], kLeastSeriesPoints);
    return cells;
}

SeriesWriter::SeriesWriter(ChartDescription& d, int limit)
    : d_(d), buffer_(plot_point_buffer()), limit_(std::min(limit, kPointCells)), series_(-1) {
    // Without a buffer the writer is full from the start, so no later call touches the cells.
    if (!buffer_.cells) full_ = true;
}

bool SeriesWriter::begin(int p, int expected) {
    if (full_ || p < 1 || p > kChartSeries) return false;
    // Only a forecast: the expected points are not reserved, and point checks the limit again for
    // each pair.
    if (used_ + kHeaderCells + 2 * std::max(expected, 0) > limit_) {
        full_ = true;
        return false;
    }
    series_ = p - 1;
    // used_ is also the 0-based index of the next free cell, so with 12 cells used the series
    // starts at cell 13.
    d_.start[series_] = int16_t(used_ + 1);
    d_.point_count[series_] = 0;
    used_ += kHeaderCells;
    points_ = 0;
    return true;
}

bool SeriesWriter::point(float x, float y) {
    if (full_ || series_ < 0) return false;
    if (used_ + 2 > limit_) {
        full_ = true;
        return false;
    }
    buffer_.cells[used_] = x;
    buffer_.cells[used_ + 1] = y;
    used_ += 2;
    ++points_;
    return true;
}

bool SeriesWriter::gap() { return point(modlib::missing_real(), modlib::missing_real()); }

void SeriesWriter::end(bool drop_when_empty) {
    if (series_ < 0) return;
    if (drop_when_empty && points_ == 0) {
        d_.start[series_] = 0;
        // With no points written, used_ stands just behind the header, so taking off the header
        // returns to the series' first cell.
        used_ -= kHeaderCells;
    } else {
        write_header(buffer_.block(d_.start[series_]), points_);
        d_.point_count[series_] = int16_t(points_);
    }
    series_ = -1;
}

bool pad_plot_series(PlotPointBuffer& buffer, int16_t* counts, int16_t* starts, int n) {
    if (!buffer.cells || n <= 0) return false;
    const int total = padded_cells(counts, n);
    if (total > kPointCells) return false;
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // Series without a start (0) sort to the front, and the stable sort keeps them in series
    // order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return starts[a] < starts[b]; });
    // From the back, so that no series is overwritten before it has moved.
    int end = total;  // the last free cell
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        const int j = *it;
        // A start of 0 means no points, whatever the count says.
        const int have = starts[j] > 0 ? std::max<int>(counts[j], 0) : 0;
        const int target = std::max(have, kLeastSeriesPoints);
        // For counts 5 and 12 the total is 49: the second series gets points from cell 26 and its
        // header at 24, the first gets points from cell 4 and its header at 2.
        const int first_point = end - 2 * target + 1;
        float* to = buffer.cells + first_point - 1;
        if (have > 0) {
            const float* from = buffer.cells + starts[j] - 1 + kHeaderCells;
            // The old and new places of a series may overlap, hence memmove.
            std::memmove(to, from, sizeof(float) * size_t(2 * have));
        }
        for (int k = have; k < target; ++k) to[2 * k] = to[2 * k + 1] = modlib::missing_real();
        starts[j] = int16_t(first_point - kHeaderCells);
        counts[j] = int16_t(target);
        write_header(buffer.block(starts[j]), target);
        end = starts[j] - 1;
    }
    return true;
}

float smoothing_line(const ChartResultTable& table, int k, int i) {
    static float ring[kRingSize];
    static int position = 1;
    const ChartOptions& o = chart_options();
    const float missing = modlib::missing_real();
    if (i < 1 || o.smoothing_mode == kSmoothingNone) return missing;
    const float x = table.at(i, kValueColumn);
    const float lambda = o.ewma_lambda;
    if (i == 1) {
        std::fill(std::begin(ring), std::end(ring), 0.0f);
        position = 1;
        // The ring serves both modes: the moving average keeps its window there, the weighted
        // average only its current value in cell 0.
        ring[0] = x;
        if (o.smoothing_mode != kSmoothingEwma) return missing;
        double mean = 0;
        int taken = 0;
        for (int s = 1; s <= k; ++s) {
            const float v = table.at(s, kValueColumn);
            if (!present(v)) continue;
            ++taken;
            mean += (double(v) - mean) / taken;
        }
        if (taken == 0) {
            ring[0] = missing;
            return missing;
        }
        // With lambda 0.2, a mean of 10 and a first value of 15 the average starts at 11; a
        // missing first value starts it at the mean but is still drawn as a gap.
        ring[0] = present(x) ? float(lambda * x + (1 - lambda) * mean) : float(mean);
        return present(x) ? ring[0] : missing;
    }
    if (o.smoothing_mode == kSmoothingEwma) {
        // Returning before the update keeps the average for the next sample; if every value was
        // missing, ring[0] is missing and all samples stay gaps.
        if (!present(ring[0]) || !present(x)) return missing;
        ring[0] = (1 - lambda) * ring[0] + lambda * x;
        return ring[0];
    }
    const int span = std::clamp<int>(o.moving_average_span, 1, kRingSize);
    if (i < span) {
        ring[position++] = x;
        return missing;
    }
    // With span 3, samples 1 and 2 fill cells 0 and 1, sample 3 goes to cell 2 and sample 4
    // replaces sample 1 in cell 0.
    position = position % span + 1;
    ring[position - 1] = x;
    double mean = 0;
    int taken = 0;
    for (int s = 0; s < span; ++s) {
        // Missing samples keep their place in the window but do not count in the divisor.
        if (!present(ring[s])) continue;
        ++taken;
        mean += (double(ring[s]) - mean) / taken;
    }
    return taken > 0 ? float(mean) : missing;
}

void blank_trailing_zeros(char* text7) {
    // "2.50000" becomes "2.5"; a text that does not end in '0' is left as it is.
    for (int c = 6; c >= 0 && text7[c] == '0'; --c) text7[c] = ' ';
}

}  // namespace qua

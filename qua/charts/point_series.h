// The series of a chart in the point buffer: a writer that lays them out one after the
// other with a count of the cells used, the packing that pads every series to ten points,
// and the small routines the chart plots share (the smoothing line, trailing zeros of scale
// labels).
#pragma once

#include <cstdint>

#include "qua/charts/chart_description.h"
#include "qua/shewhart/chart_result_table.h"

namespace qua {

constexpr int kLeastSeriesPoints = 10;

// Cells that the series of these counts take once padded: each counted at ten points at
// least with its header, and one spare cell.
int padded_cells(const int16_t* counts, int series);

// Writes series from cell 1 of the module's point buffer, each a block header followed by
// its points, and keeps their starts and counts in the description. Nothing is written past
// `limit` cells: begin and point then say so and the writer stays full.
class SeriesWriter {
public:
    SeriesWriter(ChartDescription& d, int limit);
    // Series p (1-based) starts at the next cell; false when its header and `expected`
    // points would pass the limit (nothing written then).
    bool begin(int p, int expected);
    // False when the point's two cells would pass the limit.
    bool point(float x, float y);
    bool gap();
    // The series' count and header from the points written; with no point the series is
    // dropped (start 0) and its cells are free again.
    void end(bool drop_when_empty = false);
    int used() const { return used_; }
    bool full() const { return full_; }

private:
    ChartDescription& d_;
    PlotPointBuffer& buffer_;
    int limit_;
    int used_ = 0;
    int series_ = 0;   // 0-based, -1 when none is open
    int points_ = 0;
    bool full_ = false;
};

// Repacks the n series so that every one has at least ten points (the added points
// missing, a series of no points ten missing points): the series end up back to back in the
// order of their starts, from cell 2, with their counts and starts updated. False, with
// nothing moved, when the padded series would not fit the buffer.
bool pad_plot_series(PlotPointBuffer& buffer, int16_t* counts, int16_t* starts, int n);

// The smoothing value of sample i over column 1 of the k-row table by the chart options'
// smoothing line: the moving average of the last `moving_average_span` samples (from sample
// span on), or the exponentially weighted average started from the mean of all samples.
// Called for i = 1, 2, ..., k in order (i = 1 restarts it). A missing statistic leaves
// the smoothing line with a gap there and its average as it was; a window without any value
// is a gap.
float smoothing_line(const ChartResultTable& table, int k, int i);

// From the seventh character back, every '0' becomes a blank until the first other
// character.
void blank_trailing_zeros(char* text7);

}  // namespace qua

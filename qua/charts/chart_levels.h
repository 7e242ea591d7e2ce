// The levels a control-chart plot draws and titles, from the chart options: the mean of
// the data, the centre line, the sigmas shown in the titles and used for the warning lines,
// and the warning lines themselves; and the title lines 2 to 5 that show them.
#pragma once

#include <cstdint>

#include "qua/shewhart/line_text.h"

namespace qua {

// The chart kinds of the plots.
constexpr int16_t kPlotHotelling = 3;
constexpr int16_t kPlotAttribute = 9;
constexpr int16_t kPlotXChart = 11;
constexpr int16_t kPlotChart2 = 12;

struct ChartLevels {
    float mean = 0;           // of the data: the process mean or the mean dispersion
    float centre = 0;         // the centre line from the data or the standard
    float sigma_shown = 0;    // title line 3
    float sigma = 0;          // title line 4, the sigma of the warning lines
    int16_t unequal = 1;      // the chart's unequal-N setting
    bool normalized = false;  // values in sigmas: centre 0, warning lines at the multiples
    bool warnings = false;    // the chart's warning lines are drawn
    float lower_warning = 0;  // as drawn
    float upper_warning = 0;
};

// kind: kPlotXChart, kPlotChart2 or kPlotAttribute.
ChartLevels chart_levels(int16_t kind);

// Title line n (2 to 5) of the chart in the line, its columns moved right by `shift`:
// the standard centre, the sigma, the warning sigma, the sample size or the comment. The
// C chart has no fifth line.
void put_level_title(LineText& line, int n, const ChartLevels& levels, bool c_chart, int shift);

}  // namespace qua

// The levels of a chart and their title lines.
#include "qua/charts/chart_levels.h"

#include <algorithm>
#include <cmath>

#include "qua/shewhart/chart_options.h"

namespace qua {

// Turns the chart options into the numbers a plot draws, then into title text. chart_levels takes
// the second chart's settings for kPlotChart2 and the first chart's otherwise, and derives the
// warning lines from them. put_level_title formats one line from that result but reads the sample
// size from the options again, so the options must not change between the two calls.
ChartLevels chart_levels(int16_t kind) {
    const ChartOptions& o = chart_options();
    // The floor of 1 keeps the root usable as a factor and a divisor when average_n is zero or
    // negative.
    const float root_n = std::sqrt(std::max(1.0f, o.average_n));
    ChartLevels l;
    float lower = 0, upper = 0;
    if (kind == kPlotChart2) {
        l.mean = o.mean_dispersion;
        l.centre = o.centre_source_2 == kFromStandard ? o.centre_standard_2 : o.mean_dispersion;
        l.sigma_shown = o.dispersion_sigma;
        l.sigma = o.chart2_standards == kFromStandard ? o.sigma_standard_2 : o.dispersion_sigma;
        l.unequal = o.unequal_n_2;
        l.warnings = o.warning_lines_2 == 2;
        lower = o.lwl_multiple_2;
        upper = o.uwl_multiple_2;
    } else {
        l.mean = o.process_mean;
        l.centre = o.centre_source_1 == kFromStandard ? o.centre_standard_1 : o.process_mean;
        l.sigma_shown = o.sigma_of_means;
        l.sigma = o.sigma_source == kFromStandard ? o.sigma_standard_1 : o.sigma_of_means;
        if (kind == kPlotXChart) {
            // The sigma of single observations.
            l.sigma_shown *= root_n;
            // A standard sigma is scaled like one from the data; the division for the warning
            // lines undoes this factor.
            l.sigma *= root_n;
        }
        l.unequal = o.unequal_n_1;
        l.warnings = o.warning_lines_1 == 2;
        lower = o.lwl_multiple_1;
        upper = o.uwl_multiple_1;
    }
    l.normalized = l.unequal == kNormalized;
    if (l.normalized) {
        l.lower_warning = lower;
        l.upper_warning = upper;
    } else {
        // The X chart's warning lines lie at multiples of the sigma of its means.
        const float per = kind == kPlotXChart ? l.sigma / root_n : l.sigma;
        // The multiple is added, so a line below the centre needs a negative one. X chart with
        // centre 10, sigma 4 and N 4: per is 4 / 2 = 2, and a multiple of -2 puts the line at 6.
        l.lower_warning = l.centre + lower * per;
        l.upper_warning = l.centre + upper * per;
    }
    return l;
}

void put_level_title(LineText& line, int n, const ChartLevels& l, bool c_chart, int shift) {
    const ChartOptions& o = chart_options();
    switch (n) {
    case 2:
        line.text(9 + shift, "Standard:").real(19 + shift, l.centre);
        break;
    case 3:
        line.text(12 + shift, "Sigma:").real(19 + shift, l.sigma_shown);
        break;
    case 4:
        line.text(9 + shift, "Standard:").real(19 + shift, l.sigma);
        break;
    case 5:
        if (c_chart) break;
        if (o.equal_n == kEqualN) {
            line.text(5 + shift, "N per Sample:").integer(19 + shift, int32_t(o.average_n), 6);
        } else if (l.normalized) {
            line.text(10 + shift, "Comment:").text(19 + shift, "Normalized Chart");
        } else {
            line.text(8 + shift, "Average N:").real(19 + shift, o.average_n, 6);
        }
        break;
    default:
        break;
    }
}

}  // namespace qua

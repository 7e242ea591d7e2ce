// Page box and line and marker sizes.
#include "graph/draw/page_box.h"

#include <algorithm>
#include <cmath>

namespace graph_draw {
namespace {

using host::WorkstationInfo;

// Works out how much of a device a picture gets and the line and marker sizes that go with it.
// fit_page_box turns option percentages into device coordinates; whole_device takes the full range
// instead and leaves both page fractions at 1. units_per_point scales a point by the page width,
// and fill_line_and_marker_tables builds its sizes from such a per-point value within the device's
// own limits.
int largest_x_of(const WorkstationInfo& info) { return info.words[host::kInfoLargestX]; }
int largest_y_of(const WorkstationInfo& info) { return info.words[host::kInfoLargestY]; }

// A percentage of the options as a fraction; false when it is unset or negative.
bool fraction(float percent, double factor, double& out) {
    if (!std::isfinite(percent) || percent < 0) return false;
    out = double(percent) * factor;
    return true;
}

}  // namespace

bool fit_page_box(const WorkstationInfo& info, const modlib::OutputOptions* options,
                  PageFit& fit) {
    const double lx = largest_x_of(info), ly = largest_y_of(info);
    if (!options || lx <= 0 || ly <= 0) return false;
    const double r = ly / lx;
    double pw = 0, oy = 0, ph = 0, ox = 0;
    if (!fraction(options->width, 0.01, pw) || !fraction(options->top_margin, 0.01, oy) ||
        !fraction(options->height, 0.007, ph) || !fraction(options->left_margin, 0.01, ox))
        return false;
    // Comes before 1 - ox serves as a divisor and before fit is written, so a refusal leaves the
    // caller's fit as it was.
    if (ox >= 1 || oy >= 1 || ph == 0 || pw == 0) return false;
    // The picture shrinks as a whole until it fits right of and below its origin.
    const double limit = (1 - oy) / (1 - ox) * r >= ph ? 1 - ox : (1 - oy) / ph * r;
    pw = std::min(pw, limit);
    fit.box.left = int(whole(lx * ox));
    fit.box.right = int(whole(fit.box.left + lx * pw));
    fit.box.top = int(whole((1 - oy) * ly));
    // The height option is relative to the width; here ph becomes a fraction of ly. With lx 10000,
    // ly 8000, full width and height and no margins, 0.7 becomes 0.875 and the box is 7000 high.
    ph = ph / r * pw;
    fit.box.bottom = int(whole(fit.box.top - ph * ly));
    fit.page_width = pw;
    fit.page_height = ph;
    return true;
}

PageFit whole_device(const WorkstationInfo& info) {
    PageFit fit;
    fit.box = {0, 0, largest_x_of(info), largest_y_of(info)};
    return fit;
}

double whole(double size) { return std::trunc(size + 1e-9 * std::max(1.0, std::fabs(size))); }

double units_per_point(const WorkstationInfo& info, double page_width) {
    return largest_x_of(info) * page_width / 720.0;
}

void fill_line_and_marker_tables(const WorkstationInfo& info, double a, SizeTables& sizes) {
    const int16_t* w = info.words;
    double m = std::trunc(std::max(0.7 * a + 0.5, double(w[host::kInfoLineWidthMin])));
    double s = (std::min(9 * a, double(w[host::kInfoLineWidthMax])) - m) / 9 + 0.5;
    for (int i = 0; i < kSizeSteps; ++i) {
        // The steps are uneven. With a = 10 and no device limit in the way, m is 7 and s about
        // 9.72, so index 4 gives 36 and the 9 * s step gives 95.
        double d = i <= 4 ? 0.75 * i * s : i <= 8 ? (i - 1) * s : 9 * s;
        sizes.line_width[i] = int16_t(std::clamp(whole(m + 0.5 + d), 1.0, 32767.0));
    }
    m = std::trunc(std::max(2.5 * a + 0.5, double(w[host::kInfoMarkerHeightMin])));
    s = (std::min(48 * a, double(w[host::kInfoMarkerHeightMax])) - m) / 9 + 0.5;
    for (int i = 0; i < kSizeSteps; ++i)
        sizes.marker_height[i] =
            int16_t(std::clamp(i == 0 ? m : whole(i * s + m), 1.0, 32767.0));
}

}  // namespace graph_draw

// The devices' coordinate spaces and size ranges, and their information words.
//
// Display: 640 by 480 pixels, 51 device units a pixel across and 68 up, so that the
// largest coordinate is 32640 both ways and a pixel step is a whole number of units.
// Printer: a printable area of 10 by 7.5 inches in 1/1440 inch (20 units a point).
// Plotter: the same area in plotter units of 1/1016 inch (0.025 mm).
// Metafile: a 4 by 3 picture of square units, 0 to 32767 across.
// The smallest marker takes about the same share of the picture on every device (5 pixels
// of the display's 640), so that a chart's points show on paper as they do on the screen.
#include "host/gfx_workstation.h"

#include <algorithm>
#include <utility>

namespace host {
namespace {

constexpr int16_t kDisplayUnitX = 51, kDisplayUnitY = 68;
constexpr int kSmallestCapsPerSide = 100;

DeviceProfile display_profile() {
    DeviceProfile p;
    p.kind = DeviceKind::kDisplay;
    p.pixels_x = 640;
    p.pixels_y = 480;
    p.largest_x = int16_t(p.pixels_x * kDisplayUnitX);
    p.largest_y = int16_t(p.pixels_y * kDisplayUnitY);
    p.line_width_min = kDisplayUnitX;          // 1 pixel
    p.line_width_max = 8 * kDisplayUnitX;      // 8 pixels
    p.marker_height_min = 5 * kDisplayUnitY;   // 5 pixels
    p.marker_height_max = 32 * kDisplayUnitY;  // 32 pixels
    p.unit_x = kDisplayUnitX;
    p.unit_y = kDisplayUnitY;
    p.whole_pixels = true;
    return p;
}

DeviceProfile printer_profile() {
    DeviceProfile p;
    p.kind = DeviceKind::kPrinter;
    p.largest_x = 14400;  // 10 inches
    p.largest_y = 10800;  // 7.5 inches
    p.pixels_x = 3000;    // 300 dots an inch
    p.pixels_y = 2250;
    p.line_width_min = 5;     // one dot
    p.line_width_max = 144;   // 0.1 inch
    p.marker_height_min = 100; // 0.07 inch
    p.marker_height_max = 720;
    return p;
}

DeviceProfile plotter_profile() {
    DeviceProfile p;
    p.kind = DeviceKind::kPlotter;
    p.largest_x = 10160;
    p.largest_y = 7620;
    p.pixels_x = p.largest_x;
    p.pixels_y = p.largest_y;
    p.line_width_min = 14;    // a 0.35 mm pen
    p.line_width_max = 80;    // 2 mm
    p.marker_height_min = 70;  // 1.75 mm
    p.marker_height_max = 480;
    return p;
}

DeviceProfile metafile_profile() {
    DeviceProfile p;
    p.kind = DeviceKind::kMetafile;
    p.largest_x = 32767;
    p.largest_y = 24575;
    p.pixels_x = 4096;
    p.pixels_y = 3072;
    p.line_width_min = 8;
    p.line_width_max = 400;
    p.marker_height_min = 230;
    p.marker_height_max = 2400;
    return p;
}

}  // namespace

DeviceProfile device_profile(DeviceKind kind, bool portrait) {
    DeviceProfile p;
    switch (kind) {
        case DeviceKind::kDisplay: return display_profile();
        case DeviceKind::kPrinter: p = printer_profile(); break;
        case DeviceKind::kPlotter: p = plotter_profile(); break;
        case DeviceKind::kMetafile: p = metafile_profile(); break;
    }
    // Capitals of at least a hundredth of the shorter side (5.4 points on the printer's
    // page), so that the smallest texts of a chart read on paper.
    p.char_height_min = int16_t(std::min(p.largest_x, p.largest_y) / kSmallestCapsPerSide);
    if (kind == DeviceKind::kMetafile) return p;
    if (portrait) {
        std::swap(p.largest_x, p.largest_y);
        std::swap(p.pixels_x, p.pixels_y);
    }
    return p;
}

void fill_workstation_info(const DeviceProfile& profile, WorkstationInfo& info) {
    info = WorkstationInfo{};
    info.words[kInfoPixelsX] = profile.pixels_x;
    info.words[kInfoPixelsY] = profile.pixels_y;
    info.words[kInfoColours] = profile.colours;
    info.words[kInfoLargestX] = profile.largest_x;
    info.words[kInfoLargestY] = profile.largest_y;
    info.words[kInfoLineWidthMin] = profile.line_width_min;
    info.words[kInfoLineWidthMax] = profile.line_width_max;
    info.words[kInfoMarkerHeightMin] = profile.marker_height_min;
    info.words[kInfoMarkerHeightMax] = profile.marker_height_max;
}

}  // namespace host

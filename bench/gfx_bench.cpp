// The display's drawing and its way to the terminal: 5,000 points as a polyline and as
// markers, and the picture encoded as sixel graphics and as braille cells.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/gfx_cells.h"
#include "host/gfx_display.h"
#include "host/gfx_kit.h"
#include "host/gfx_sixel.h"

namespace {

// Times drawing and encoding separately on one display workstation that the benchmarks share. The
// polyline and marker benchmarks send the same generated curve to it again and again, while the
// two encoders work on a chart picture drawn once on that same workstation. Setup stands before
// the measuring loops, so generating the points and drawing the chart are not timed.
constexpr int kPoints = 5000;

// The display, opened once; not shown (no graphics mode), so nothing reaches a terminal.
int16_t display() {
    // The static initialiser runs on the first call only; later calls return the same handle, so
    // attributes and picture belong to one shared workstation.
    static int16_t handle = [] {
        host::CgiOpenRequest request;
        request.device_name = "DISPLAY ";
        int16_t h = 0;
        host::WorkstationInfo info;
        host::cgi_open_workstation(request, h, info);
        return h;
    }();
    return handle;
}

// Both coordinates stay inside int16_t: x runs from 0 to 4999 * 32640 / 5000 = 32633, and y stays
// within 16320 plus or minus 12000, that is 4320 to 28320.
std::vector<host::CgiPoint> wave() {
    std::vector<host::CgiPoint> points(kPoints);
    for (int i = 0; i < kPoints; ++i)
        points[size_t(i)] = {int16_t(i * 32640 / kPoints),
                             int16_t(16320 + 12000 * std::sin(i / 80.0) * std::cos(i / 900.0))};
    return points;
}

// A picture like a chart's: a frame, bars, a curve with markers and a title.
const host::Raster& chart() {
    int16_t h = display();
    static bool drawn = false;
    // Clearing and drawing happen once, so a second encoder benchmark does not draw the chart
    // again.
    if (!drawn) {
        drawn = true;
        host::cgi_clear_workstation(h);
        host::cgi_fill_interior(h, host::kInteriorSolid);
        for (int k = 0; k < 12; ++k) {
            host::cgi_fill_colour(h, int16_t(2 + k % 12));
            // The last bar, k = 11, spans x 29500 to 31300 and reaches y 23800, still within
            // int16_t.
            host::cgi_bar(h, {int16_t(2000 + k * 2500), 2000, int16_t(3800 + k * 2500),
                              int16_t(4000 + k * 1800)});
        }
        std::vector<host::CgiPoint> points = wave();
        host::cgi_line_colour(h, 1);
        host::cgi_polyline(h, kPoints, points.data());
        host::cgi_marker_type(h, 3);
        host::cgi_polymarker(h, 200, points.data());
        host::CgiCharacterSize size;
        host::cgi_character_height(h, 1000, size);
        host::cgi_text(h, 3000, 30000, "Control chart of the mean, 5000 points");
    }
    uint64_t version = 0;
    return *host::display_picture(version);
}

void Polyline5000(benchmark::State& state) {
    int16_t h = display();
    std::vector<host::CgiPoint> points = wave();
    // The arguments 1 and 4 give widths of 51 and 204.
    host::cgi_line_width(h, int16_t(state.range(0) * 51));
    for (auto _ : state) benchmark::DoNotOptimize(host::cgi_polyline(h, kPoints, points.data()));
}
BENCHMARK(Polyline5000)->Arg(1)->Arg(4);

void Markers5000(benchmark::State& state) {
    int16_t h = display();
    std::vector<host::CgiPoint> points = wave();
    host::cgi_marker_type(h, int16_t(state.range(0)));
    host::cgi_marker_height(h, 11 * 68);
    for (auto _ : state) benchmark::DoNotOptimize(host::cgi_polymarker(h, kPoints, points.data()));
}
BENCHMARK(Markers5000)->Arg(1)->Arg(3)->Arg(4);

void SixelEncode(benchmark::State& state) {
    const host::Raster& picture = chart();
    size_t bytes = 0;
    for (auto _ : state) {
        std::string out;
        host::sixel_encode(picture, host::palette(false), out);
        bytes = out.size();
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(SixelEncode);

void BrailleCells(benchmark::State& state) {
    host::PictureTexts picture;
    picture.rest = chart();
    for (auto _ : state) {
        // Built inside the loop, so constructing the cell picture is timed with each rendering.
        host::CellPicture cells;
        std::string out;
        cells.render(picture, 160, 50, out);
        benchmark::DoNotOptimize(out.size());
    }
}
BENCHMARK(BrailleCells);

}  // namespace

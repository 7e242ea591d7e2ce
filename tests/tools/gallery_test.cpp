// The chart gallery as a user makes it (tools/gallery/make_gallery.sh): each chart kind of
// the package drawn by its module from the demo data, headless, and sent to the printer,
// the plotter and the metafile. On the screen the plot area holds pixels of every plot's
// colour (a plot drawn blank or in the background's colour fails); on the hard copies no
// colour but the paper's white is lighter than a contrast of 4 to 1 against white; the
// capability histogram's bars stand as high as the classes' counts, worked out from the
// demo's forty weights; the sigma of its limits is a Symbol-font glyph in the PostScript.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/host/cgm_elements.h"
#include "tests/host/ghostscript.h"
#include "tests/host/gfx_support.h"
#include "tests/host/run_child.h"

namespace {

using gfx_test::Colour;
using gfx_test::Image;
using testing_support::read_file;
using testing_support::TempDir;

// The kit's sixteen colours on the screen.
const Colour kScreen[16] = {
    {0, 0, 0},     {255, 255, 255}, {170, 0, 0},    {0, 170, 0},    {0, 0, 170},    {255, 255, 85},
    {0, 170, 170}, {170, 0, 170},   {85, 85, 85},   {170, 170, 170}, {255, 85, 85}, {85, 255, 85},
    {85, 85, 255}, {170, 85, 0},    {85, 255, 255}, {255, 85, 255},
};
// A plot shows when this many pixels of its colour stand in the plot area: three dots of
// the smallest marker, or a line a few pixels long.
constexpr int kVisiblePixels = 15;
// Paper: every colour but white reads on it at this contrast ratio (WCAG's definition).
constexpr double kLeastContrast = 4.0;

std::string source_root() { return std::getenv("QRX_SOURCE_DIR"); }

// Runs the gallery for the charts named into the folder; the script's exit code.
int make_gallery(const TempDir& out, const std::vector<std::string>& names) {
    std::vector<std::string> args = {source_root() + "/tools/gallery/make_gallery.sh", "-b",
                                     std::getenv("QRX_BIN_DIR"), out.path};
    args.insert(args.end(), names.begin(), names.end());
    TempDir logs;
    testing_support::ChildResult r = testing_support::run_program(logs, args, {});
    EXPECT_EQ(r.err, "") << names.front();
    return r.exit_code;
}

// The box of a chart's axis lines on the screen: the outermost rows and columns that hold
// a long unbroken run of one colour (dashed grid lines never do).
struct Frame {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool found() const { return right - left > 20 && bottom - top > 20; }
};
Frame axis_frame(const Image& im) {
    auto longest = [&](int n, auto colour_at) {
        int best = 0, run = 1;
        for (int i = 1; i < n; ++i) {
            const Colour c = colour_at(i);
            run = c == colour_at(i - 1) && !(c == kScreen[0]) ? run + 1 : 1;
            best = std::max(best, run);
        }
        return best;
    };
    Frame f{im.width, im.height, -1, -1};
    for (int y = 0; y < im.height; ++y)
        if (longest(im.width, [&](int x) { return im.at(x, y); }) >= im.width / 3) {
            f.top = std::min(f.top, y);
            f.bottom = std::max(f.bottom, y);
        }
    for (int x = 0; x < im.width; ++x)
        if (longest(im.height, [&](int y) { return im.at(x, y); }) >= im.height / 4) {
            f.left = std::min(f.left, x);
            f.right = std::max(f.right, x);
        }
    return f;
}

int pixels_of(const Image& im, const Frame& f, const Colour& c) {
    int n = 0;
    for (int y = f.top + 3; y <= f.bottom - 3; ++y)
        for (int x = f.left + 3; x <= f.right - 3; ++x) n += im.at(x, y) == c;
    return n;
}

double luminance(double r, double g, double b) {
    auto lin = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}
// The contrast against white of a colour of components 0 to 1.
double contrast_on_white(double r, double g, double b) { return 1.05 / (luminance(r, g, b) + 0.05); }
bool is_white(double r, double g, double b) { return r == 1 && g == 1 && b == 1; }

// The colours the PostScript sets ("r g b setrgbcolor").
std::vector<std::array<double, 3>> postscript_colours(const std::string& ps) {
    std::vector<std::array<double, 3>> out;
    std::istringstream lines(ps);
    for (std::string line; std::getline(lines, line);) {
        const size_t at = line.find(" setrgbcolor");
        if (at == std::string::npos) continue;
        std::istringstream in(line.substr(0, at));
        std::array<double, 3> c{};
        if (in >> c[0] >> c[1] >> c[2]) out.push_back(c);
    }
    return out;
}

// The colours of the pens the plot selects ("SPn;"), from its palette ("PCn,r,g,b;").
std::vector<std::array<double, 3>> plotter_colours(const std::string& hpgl) {
    std::map<int, std::array<double, 3>> pens;
    for (size_t at = hpgl.find("PC"); at != std::string::npos; at = hpgl.find("PC", at + 2)) {
        int pen = 0, r = 0, g = 0, b = 0;
        if (std::sscanf(hpgl.c_str() + at, "PC%d,%d,%d,%d;", &pen, &r, &g, &b) == 4)
            pens[pen] = {r / 255.0, g / 255.0, b / 255.0};
    }
    std::vector<std::array<double, 3>> out;
    for (size_t at = hpgl.find("SP"); at != std::string::npos; at = hpgl.find("SP", at + 2)) {
        int pen = 0;
        if (std::sscanf(hpgl.c_str() + at, "SP%d;", &pen) == 1 && pens.count(pen)) out.push_back(pens[pen]);
    }
    return out;
}

// The colours of the table entries the metafile's line, marker, text and fill colours name.
std::vector<std::array<double, 3>> metafile_colours(const std::string& cgm) {
    std::vector<gfx_test::Element> elements;
    std::string error;
    EXPECT_TRUE(gfx_test::read_elements(cgm, elements, error)) << error;
    std::map<int, std::array<double, 3>> table;
    std::set<int> used;
    for (const gfx_test::Element& e : elements) {
        if (e.cls != 5) continue;
        if (e.id == 34) {
            const int first = uint8_t(e.params[0]);
            for (size_t i = 0; 1 + 3 * i + 2 < e.params.size(); ++i)
                table[first + int(i)] = {uint8_t(e.params[1 + 3 * i]) / 255.0, uint8_t(e.params[2 + 3 * i]) / 255.0,
                                         uint8_t(e.params[3 + 3 * i]) / 255.0};
        }
        if (e.id == 4 || e.id == 8 || e.id == 14 || e.id == 23) used.insert(uint8_t(e.params[0]));
    }
    std::vector<std::array<double, 3>> out;
    for (int c : used)
        if (table.count(c)) out.push_back(table[c]);
    return out;
}

void expect_readable_on_white(const std::vector<std::array<double, 3>>& colours, const std::string& what) {
    EXPECT_FALSE(colours.empty()) << what;
    for (const auto& c : colours) {
        if (is_white(c[0], c[1], c[2])) continue;
        EXPECT_GE(contrast_on_white(c[0], c[1], c[2]), kLeastContrast)
            << what << ": rgb(" << c[0] << ", " << c[1] << ", " << c[2] << ")";
    }
}

// ---- Every chart ----

struct ChartCase {
    const char* name;
    std::vector<int> plot_colours;  // screen colour indices of the chart's plots
};
void PrintTo(const ChartCase& c, std::ostream* out) { *out << c.name; }

// The plots' colours of each chart kind (other than the axes' and the grid's green): data
// lines and markers, centre lines, limits, bars, curves.
const ChartCase kCharts[] = {
    {"xr_chart", {14, 12, 10}},  {"x_chart", {14, 12, 10}},      {"r_chart", {14, 12, 10}},
    {"s_chart", {14, 12, 10}},   {"s2_chart", {14, 12, 10}},     {"x_oc", {10, 1}},
    {"r_oc", {10, 1}},           {"x_moving", {14, 12, 10, 15}}, {"c_chart", {14, 12, 10}},
    {"u_chart", {14, 12, 10}},   {"np_chart", {14, 12, 10}},     {"p_chart", {14, 12, 10}},
    {"p_oc", {10, 1}},           {"cusum", {14, 12, 10}},        {"ma_chart", {1, 14, 12, 10}},
    {"ewma", {1, 14, 12, 10}},   {"hotelling", {14, 10}},        {"regression", {14, 12, 10, 15}},
    {"pareto_board", {10, 1}},   {"pareto_packs", {10, 1}},      {"histogram", {1, 10, 14}},
    {"normal_sample", {1, 10}},  {"plan_oc", {10, 1}},           {"plan_samples", {14, 12, 10, 1}},
    {"gage_combined", {10, 12, 5}}, {"gage_operators", {1, 12, 10}}, {"gage_parts", {1, 12, 10}},
    {"gage_box", {10, 1, 12}},   {"gage_summary", {9, 1, 10, 12}}, {"effects_plant", {10, 9, 5}},
    {"rsm_normal", {10, 9, 5}},  {"rsm_contour", {12, 10, 15, 6, 5, 1}}, {"latin_effects", {10, 1, 5, 12}},
    {"robust_means", {10, 1}},   {"cracks_bars", {12, 4, 6, 14}}, {"cracks_lines", {10, 5, 12}},
    {"sheet_chart", {10}},       {"new_graph", {10}},
};

class GalleryChart : public testing::TestWithParam<ChartCase> {};

TEST_P(GalleryChart, ShowsEveryPlotOnTheScreenAndReadsOnPaper) {
    const ChartCase& c = GetParam();
    TempDir out;
    ASSERT_EQ(make_gallery(out, {c.name}), 0);
    Image screen;
    ASSERT_TRUE(gfx_test::read_png(out.file(std::string(c.name) + "-screen.png"), screen)) << c.name;
    const Frame f = axis_frame(screen);
    ASSERT_TRUE(f.found()) << c.name;
    for (int colour : c.plot_colours)
        EXPECT_GE(pixels_of(screen, f, kScreen[colour]), kVisiblePixels) << c.name << ", colour " << colour;
    expect_readable_on_white(postscript_colours(read_file(out.file(std::string(c.name) + ".ps"))),
                             std::string(c.name) + ".ps");
    expect_readable_on_white(plotter_colours(read_file(out.file(std::string(c.name) + ".hpgl"))),
                             std::string(c.name) + ".hpgl");
    expect_readable_on_white(metafile_colours(read_file(out.file(std::string(c.name) + ".cgm"))),
                             std::string(c.name) + ".cgm");
}

INSTANTIATE_TEST_SUITE_P(Charts, GalleryChart, testing::ValuesIn(kCharts),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The capability histogram ----

// The frequency table's default classes of the demo's forty weights have the upper
// boundaries 495 + k * 13/12; the counts of the classes ending at 497.17 ... 506.92,
// counted from the weights themselves (make_demo.py), and the bars stand at those
// boundaries. The chart's axes run from 492 to 512 and from 0 to 10.
TEST(Gallery, TheHistogramsBarsStandAsHighAsTheirClassesCounts) {
    TempDir out;
    ASSERT_EQ(make_gallery(out, {"histogram"}), 0);
    Image im;
    ASSERT_TRUE(gfx_test::read_png(out.file("histogram-screen.png"), im));
    const Frame f = axis_frame(im);
    ASSERT_TRUE(f.found());
    const int counts[10] = {3, 2, 1, 5, 6, 9, 4, 6, 1, 3};
    const Colour bars = kScreen[1];
    for (int k = 2; k < 12; ++k) {
        const double boundary = 495 + k * 13.0 / 12;
        const int x = int(std::lround(f.left + (boundary - 492) / 20 * (f.right - f.left)));
        const int top = int(std::lround(f.bottom - counts[k - 2] / 10.0 * (f.bottom - f.top)));
        int first = -1, inked = 0;
        for (int y = f.top + 2; y < f.bottom - 1; ++y) {
            if (!(im.at(x, y) == bars)) continue;
            if (first < 0) first = y;
            ++inked;
        }
        EXPECT_NEAR(first, top, 3) << "the bar at " << boundary;
        // Hatched down to the axis: a line crosses the column every eight pixels or so.
        EXPECT_GE(inked, (f.bottom - top) / 12) << "the bar at " << boundary;
    }
}

TEST(Gallery, TheSigmaOfTheHistogramsLimitsIsASymbolFontGlyphOnPaper) {
    TempDir out;
    ASSERT_EQ(make_gallery(out, {"histogram"}), 0);
    const std::string ps = read_file(out.file("histogram.ps"));
    // "-3σ" and "3σ": Courier for the numbers, the Symbol font's sigma (octal 163).
    EXPECT_NE(ps.find("(-3) show"), std::string::npos);
    EXPECT_NE(ps.find("/Symbol findfont"), std::string::npos);
    EXPECT_NE(ps.find("(\\163) dup stringwidth"), std::string::npos);
    EXPECT_EQ(ps.find("(-3?)"), std::string::npos);
    EXPECT_EQ(ps.find("(3?)"), std::string::npos);
}

// ---- The gallery as a whole ----

TEST(Gallery, EveryChartOfItsListIsTestedAndTheIndexShowsEachPicture) {
    // The list the script draws, one chart a line before the first '|'.
    std::set<std::string> listed, tested;
    std::istringstream lines(read_file(source_root() + "/tools/gallery/charts.txt"));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::string name = line.substr(0, line.find('|'));
        name.erase(name.find_last_not_of(' ') + 1);
        listed.insert(name);
    }
    for (const ChartCase& c : kCharts) tested.insert(c.name);
    EXPECT_EQ(listed, tested);
    TempDir out;
    ASSERT_EQ(make_gallery(out, {"p_chart", "histogram"}), 0);
    const std::string index = read_file(out.file("index.html"));
    std::vector<std::string> pictures = {"p_chart-screen.png", "p_chart.ps", "p_chart.hpgl", "p_chart.cgm",
                                         "histogram-screen.png", "histogram.ps"};
    if (gfx_test::have_ghostscript()) pictures.insert(pictures.end(), {"p_chart-ps.png", "histogram-ps.png"});
    for (const std::string& picture : pictures) EXPECT_NE(index.find(picture), std::string::npos) << picture;
}

}  // namespace

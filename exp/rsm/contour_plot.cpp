// The contour plot: the surface's coefficients for the two factors, the levels, the traced
// lines in point blocks, the legends, the titles and axes, and the hand-off.
#include "exp/rsm/contour_plot.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "exp/design_records.h"
#include "exp/design_spec.h"
#include "exp/design_tables.h"
#include "exp/design_work_area.h"
#include "exp/rsm/contour_trace.h"
#include "exp/rsm/window_places.h"
#include "exp/twolevel/sheet_texts.h"
#include "host/far_address.h"
#include "modlib/core/dos/laid_over.h"
#include "modlib/core/graph/axis_scale.h"
#include "modlib/core/graph/graph_builders.h"
#include "modlib/core/graph/graph_store.h"
#include "modlib/core/graph/point_block.h"
#include "modlib/core/output/output_line.h"
#include "modlib/core/output/put_real_auto.h"
#include "modlib/core/output/report_text.h"
#include "modlib/core/session/session_block.h"
#include "modlib/stats/missing_value.h"
#include "modlib/stats/text_helpers.h"
#include "modlib/ui/graph/graph_output.h"
#include "modlib/ui/screen/key_source.h"
#include "modlib/ui/screen/status_boxes.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"

namespace design {
namespace {

using namespace modlib;

// All pairs' point blocks lie side by side in the module work array, so a larger pair limit or
// more points per pair must still fit it.
static_assert(kMaxContourPairs * kPairCells * 4 <= kModuleWorkBytes);
// The stride between pairs equals one block header plus its points, so neighbouring blocks neither
// overlap nor leave a gap.
static_assert(sizeof(PointBlock) + kPairPoints * sizeof(GraphPoint) == kPairCells * 4);

// Indexed by the order in which pairs are drawn, not by pair number.
constexpr uint8_t kLineColours[kPlotCount] = {10, 12, 5, 15, 1, 13, 14, 11, 7, 1};
// One more than the nine points a complete design shows; the last place is always filled with
// missing values.
constexpr int kDesignPoints = 10;

// What the levels and the march leave for the graph.
struct ContourLines {
    int pairs = 0;
    int drawn = 0;
    // Numbers, from 1, of the pairs to draw, in the first `drawn` entries; pairs left out make no
    // gap.
    uint8_t drawn_pairs[kMaxContourPairs] = {};
    // Eight characters without a closing NUL, so they need copying to a longer buffer before use
    // as C strings.
    char upper[kMaxContourPairs][8];
    char lower[kMaxContourPairs][8];
    char title[kTitleWidth];
    char x_name[8];
    char y_name[8];
    float half_width = 1.2f;
    // True when the analysis is type 2; only then are the star points plotted with the corners and
    // the centre.
    bool complete = true;
};

// Pairs count from 1; the stride is in bytes, at 4 per cell.
uint8_t* pair_start(int j) { return module_work_array() + size_t(j - 1) * kPairCells * 4; }

// Writes exactly 8 characters and no NUL; a variable number out of range leaves the name blank.
void factor_name(int f, char* name8) {
    const int v = design_work()->list1[f - 1];
    std::memset(name8, ' ', 8);
    if (v >= 1 && v <= kMaxVariables) std::memcpy(name8, design_work()->names[v - 1], 8);
}

// The surface in the two factors from the B column of the fit.
ContourSurface surface_of(const SurfaceRequest& r) {
    const DesignFlagBlock& f = design_flag_block();
    // Cut to the size of the local copy, so a larger effect count cannot run past it.
    const int m = std::clamp<int>(f.effect_count, 0, 50);
    float b[50];
    std::copy_n(module_work_cells().begin(), m, b);
    // Columns count from 1, and one outside the fit contributes zero instead of reading beyond the
    // copy.
    auto estimate = [&](int column) { return column >= 1 && column <= m ? double(b[column - 1]) : 0.0; };
    const int k = design_spec().factors, f1 = *r.first_factor, f2 = *r.second_factor;
    ContourSurface s;
    s.b0 = *r.intercept;
    s.bx = estimate(f.first_linear + f1 - 1);
    s.by = estimate(f.first_linear + f2 - 1);
    // Squared terms are taken only for analysis type 2.
    if (*r.analysis == 2) {
        s.bxx = estimate(f.first_quadratic + f1 - 1);
        s.byy = estimate(f.first_quadratic + f2 - 1);
    }
    if (*r.interactions_built && f.interactions_on && *r.interactions_wanted != 1) {
        // Interactions are stored by lower factor first, so the two are sorted and may be chosen
        // in either order.
        const int lo = std::min(f1, f2), hi = std::max(f1, f2);
        int pair = 0;
        // Skips the pairs led by earlier factors. With 4 factors the order is 12, 13, 14, 23, 24,
        // 34; for factors 2 and 4 this adds 3, then 2, giving the fifth.
        for (int i = 1; i < lo; ++i) pair += k - i;
        pair += hi - lo;
        s.bxy = estimate(f.first_interaction + pair - 1);
    }
    return s;
}

// The first 8 characters of the output line after the level (and "to" for a pair's first).
void level_legend(double z, bool first, char* legend8) {
    // The shared output line serves as scratch space and is cleared before and after, so nothing
    // pending may be in it.
    clear_output_line();
    int16_t column = 1;
    put_real_auto(float(z), 5, column, ' ');
    // Fills columns 7 and 8, the last two that are copied, so the legend of a pair reads on into
    // its second line.
    if (first) put_output_text(7, 2, "to");
    std::memcpy(legend8, output_line().text, 8);
    clear_output_line();
}

// Finds the range of the first matrix column over the runs, rounds it to a grid, and traces two
// levels per grid step: one on the grid and one halfway to the next. Each two share a point block
// and become one plot.
void trace_levels(const ContourSurface& surface, ContourLines& lines) {
    const DesignSpec& s = design_spec();
    const RsmDesignMatrix& m = rsm_design_matrix();
    float zmin = m.levels[0][0], zmax = zmin;
    for (int r = 1; r < s.runs && r < kMaxRsmRuns; ++r) {
        zmin = std::min(zmin, m.levels[0][r]);
        zmax = std::max(zmax, m.levels[0][r]);
    }
    float step = 1.0f;
    scale_axis(zmin, zmax, step, 10, 10);
    // Every other level of the rounded grid where the pairs would not fit the records.
    lines.pairs = int(std::lround((zmax - zmin) / step)) + 1;
    while (lines.pairs > kMaxContourPairs) {
        // Doubling the step about halves the pairs: a range of 40 has 21 at step 2, 11 at step 4
        // and 6 at step 8.
        step *= 2.0f;
        lines.pairs = int(std::lround((zmax - zmin) / step)) + 1;
    }
    const int levels = 2 * lines.pairs;
    const ContourSquare square = contour_square(s.star_distance);
    lines.half_width = square.half_width;
    // The total is march steps times levels, matching the amount reported after each level below.
    open_progress_bar(int32_t(kMarchSteps) * levels);
    for (int i = 1; i <= levels; ++i) {
        // With a lowest level of 20 and step 5 the levels are 20, 22.5, 25, 27.5; the first two
        // form pair 1, the next two pair 2.
        const double z = double(zmin) + double(i - 1) * double(step) / 2.0;
        const int j = (i + 1) / 2;
        const bool first = i % 2 == 1;
        // The odd level lays the block and the even one reuses it, so a pair's levels must be
        // traced in this order.
        PointBlock* block = first ? lay_point_block(pair_start(j), kPairPoints) : laid_over<PointBlock>(pair_start(j));
        level_legend(z, first, first ? lines.upper[j - 1] : lines.lower[j - 1]);
        // The first level fills the front half of the pair's points, the second starts
        // kLevelPoints further on.
        GraphPoint* points = block_points(block) + (first ? 0 : kLevelPoints);
        const bool valid = trace_contour_level(surface, square, z, points);
        advance_progress_bar(int32_t(kMarchSteps) * i);
        // The result for the pair's first level alone decides whether the pair is drawn.
        if (first && valid) lines.drawn_pairs[lines.drawn++] = uint8_t(j);
    }
}

void contour_title(const SurfaceRequest& r, ContourLines& lines) {
    // The digits hold places of 8 characters at offsets 16, 39 and 50; rewording the text means
    // changing those offsets too.
    std::string text = "Contour plot of 12345678 by variables: 12345678 & 12345678";
    text.resize(kTitleWidth, ' ');
    std::memcpy(lines.title, text.data(), kTitleWidth);
    const int16_t dependent = design_spec().dependent;
    if (dependent >= 1 && dependent <= kMaxVariables) std::memcpy(lines.title + 16, design_work()->names[dependent - 1], 8);
    factor_name(*r.first_factor, lines.x_name);
    factor_name(*r.second_factor, lines.y_name);
    std::memcpy(lines.title + 39, lines.x_name, 8);
    std::memcpy(lines.title + 50, lines.y_name, 8);
    // Must come last, because closing up the padding of short names moves everything after them.
    collapse_blanks(lines.title, kTitleWidth);
}

// A legend line: the text (at most 8 characters), a NUL and blanks.
void set_legend_line(char (&line)[11], const char* text) {
    const size_t n = std::min<size_t>(std::strlen(text), 8);
    std::memset(line, ' ', sizeof line);
    std::memcpy(line, text, n);
    line[n] = '\0';
}

void set_legend(PlotRecord& plot, const char* upper, const char* lower) {
    set_legend_line(plot.legend1, upper);
    set_legend_line(plot.legend2, lower);
}

void contour_axes(GraphStore& store, float lo, float hi) {
    AxesRecord& axes = store.axes;
    // Both directions get the same limits, so the contour square is centred on the origin of the
    // two factors.
    for (int a : {kLeftY, kRightY, kLowerX}) {
        AxisScaling& s = axes.scaling[a];
        s.scaling = kManual0;
        s.minimum = lo;
        s.maximum = hi;
        s.step = 1.0f;
    }
    for (AxisStyle& style : axes.style) {
        style.size = 0;
        style.major_ticks = kTicksInside;
        style.major_tick_size = 2;
        style.minor_ticks = kTicksOff;
        style.minor_tick_size = 0;
    }
    axes.style[kLeftY].value_format = 0;
    axes.style[kLowerX].value_format = 0;
    axes.grid_lines = kGridNone;
    axes.grid_style = 0;
    axes.grid_size = 0;
    // Template settings made here reach the contour lines only because contour_graph copies the
    // template after this call.
    store.plot_template.option79 = 0;
    store.plot_template.drawn_as = 0;
}

// The design points into the static block of plot n.
void design_point_plot(GraphStore& store, int n, bool complete) {
    PlotRecord& plot = store.plots[n - 1];
    StaticPointBlock& block = store.point_blocks[n - 1];
    // Rounded to two decimals, so a star distance of 1.41421 is plotted at 1.41.
    const float a = float(std::round(double(design_spec().star_distance) * 100.0) / 100.0);
    // The order matters: the four corners and the centre come first, so an incomplete design can
    // stop after 5 and leave out the star points.
    const GraphPoint corners[9] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}, {0, 0},
                                   {-a, 0},  {0, -a}, {a, 0}, {0, a}};
    for (int i = 0; i < kDesignPoints; ++i)
        block.points[i] = i < (complete ? 9 : 5) ? corners[i] : GraphPoint{missing_real(), missing_real()};
    block.head = PointBlock{host::FarAddress{}, kDesignPoints, kDesignPoints};
    plot.first_block = host::far_address_of(&block);
    // The counts include the places filled with missing values, so they are the same for both
    // kinds of design.
    plot.supplied_points = plot.stored_points = plot.defined_points = kDesignPoints;
    set_legend(plot, "DESIGN", "POINTS");
    plot.graph_type = kScatter;
    plot.marker = 1;
    plot.marker_colour = 1;
    plot.marker_size = 0;
    plot.figures = 3;
    plot.figures_size = 0;
}

void contour_graph(const ContourLines& lines) {
    GraphStore* store = graph_store();
    // Without a graph store the plot is dropped silently, and the caller still restores the window
    // stack.
    if (!store) return;
    const int row = session_block().progress_rows_requested;
    show_computing_box(row, 7);
    set_colour_window();
    write_text_at(row, 6, 17, " Preparing graph ");
    set_colour_normal();
    reset_graph_description();
    store->context.plot_count = kPlotCount;
    store->context.state = 3;
    for (int n = 1; n <= kPlotCount; ++n) init_plot_record(n);
    // Taken from a freshly initialised record, so the records must be set up first.
    store->plot_template = store->plots[0];
    store->plot_template.figures = 0;
    store->plot_template.figures_size = 0;
    const SheetTextBlock& t = sheet_text_block();
    GraphDescriptionTexts texts{};
    texts.title_lines[0] = lines.title;
    texts.title_lines[1] = t.titles[1];
    texts.title_lines[2] = t.titles[2];
    texts.y_label = lines.y_name;
    texts.y_length = 8;
    texts.x_label = lines.x_name;
    texts.x_length = 8;
    init_graph_description(texts, host::far_address_of(&session_block().colours));
    contour_axes(*store, -lines.half_width, lines.half_width);
    for (int t_index = 1; t_index <= lines.drawn; ++t_index) {
        const int j = lines.drawn_pairs[t_index - 1];
        PlotRecord work = store->plot_template;
        // The plot points straight at the traced block, so the module work array must stay
        // untouched until the graph output has finished.
        work.first_block = host::far_address_of(pair_start(j));
        work.supplied_points = work.stored_points = work.defined_points = kPairPoints;
        // The ninth byte supplies the closing NUL that the stored legends lack.
        char upper[9] = {}, lower[9] = {};
        std::memcpy(upper, lines.upper[j - 1], 8);
        std::memcpy(lower, lines.lower[j - 1], 8);
        set_legend(work, upper, lower);
        work.graph_type = kLine;
        // Styles run from 0 to 6 and start again at the eighth line, which differs from the first
        // by its colour.
        work.line_style = uint8_t(t_index <= 7 ? t_index - 1 : t_index - 8);
        work.line_colour = kLineColours[t_index - 1];
        work.option75 = 0;
        work.option79 = 0;
        store->plots[t_index - 1] = work;
    }
    // The design points take the record right after the last line drawn.
    design_point_plot(*store, lines.drawn + 1, lines.complete);
    store->context.plot_count = kPlotCount;
    run_graph_output();
    // Discards waiting keys, so that none typed during the graph acts on the next screen.
    flush_input();
}

}  // namespace

// Order matters: the window stack leaves the module work array, the surface is read, then the
// levels are traced into that array, and the graph is shown from it.
void contour_plot(const SurfaceRequest& r) {
    if (window_depth() > 1) pop_window();
    reset_window_depth();
    // The point blocks take the module work array, the window stack's usual place.
    window_stack_into_design_area();
    show_computing_box(session_block().progress_rows_requested, 7);
    ContourLines lines;
    lines.complete = *r.analysis == 2;
    const ContourSurface surface = surface_of(r);
    trace_levels(surface, lines);
    contour_title(r, lines);
    contour_graph(lines);
    // Only after the graph is finished, since the returning stack takes over the memory that holds
    // the plotted lines.
    window_stack_to_module_array();
}

}  // namespace design

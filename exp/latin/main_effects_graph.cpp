// The main-effects graph: the point series in the module work array, the Y scale, the plot
// records, titles and axes of the graph description, and the hand-off.
#include "exp/latin/main_effects_graph.h"

#include <algorithm>
#include <cstring>

#include "exp/design_spec.h"
#include "exp/latin/latin_table.h"
#include "host/far_address.h"
#include "modlib/core/graph/axis_scale.h"
#include "modlib/core/graph/graph_builders.h"
#include "modlib/core/graph/graph_store.h"
#include "modlib/core/graph/point_block.h"
#include "modlib/core/session/session_block.h"
#include "modlib/stats/missing_value.h"
#include "modlib/ui/graph/graph_output.h"
#include "modlib/ui/screen/key_source.h"

namespace design {
namespace {

using namespace modlib;

// The three title lines lie back to back in call.titles, each exactly this wide.
constexpr int kTitleWidth = 62;
constexpr uint8_t kFactorColours[kPlotCount] = {10, 12, 5, 15, 13, 1, 14, 11, 7, 2};

// A point block of `points` points at the byte offset of the work array, padded with
// missing points to at least ten; the next free offset.
PointBlock* new_block(int& offset, int points) {
    // The offset moves on by the full capacity, not by the points asked for, so the next block
    // starts behind the padding. Blocks must be laid one after another with the same offset
    // variable.
    const int capacity = std::max(points, kStaticPoints);
    PointBlock* block = lay_missing_point_block(module_work_array() + offset, capacity);
    offset += int(sizeof(PointBlock)) + capacity * int(sizeof(GraphPoint));
    return block;
}

// The field holds ten characters and a terminating zero; longer text is cut. The text needs no
// terminator of its own, but length characters of it must be readable.
void set_legend(char* field, const char* text, int length) {
    std::memset(field, ' ', 11);
    std::memcpy(field, text, size_t(std::min(length, 10)));
    field[std::min(length, 10)] = '\0';
}

void set_scale(AxisScaling& a, float minimum, float maximum, float step) {
    a.scaling = kManual0;
    a.minimum = minimum;
    a.maximum = maximum;
    a.step = step;
}

void set_ticks(AxisStyle& s, uint8_t major, uint8_t minor, uint8_t major_size, uint8_t minor_size) {
    s.major_ticks = major;
    s.minor_ticks = minor;
    s.major_tick_size = major_size;
    s.minor_tick_size = minor_size;
}

// For a factor, i is its number from 1 and picks the line style and colour. Otherwise 0 means the
// grand mean and -1 the separators, which differ only in colour.
void plot_style(PlotRecord& plot, int i, bool factor) {
    plot.graph_type = kLine;
    plot.marker = 0;
    plot.option75 = factor ? 1 : 0;
    plot.line_style = factor ? uint8_t(i % 7) : 0;
    plot.line_colour = factor ? kFactorColours[i - 1] : i == 0 ? 1 : plot_style_defaults().colours[1];
    plot.marker_colour = plot.line_colour;
    plot.line_size = 0;
}

}  // namespace

// Needs an existing graph store, which main_effects_graph checks first. It also empties the scale
// tables, so the level labels can be added only after this call.
void main_effects_titles(const MainEffectsCall& call) {
    GraphStore& store = *graph_store();
    store.context.colours = host::far_address_of(&session_block().colours);
    // All titles are emptied and linked, so those not filled below hold an empty text rather than
    // one from an earlier graph.
    for (int i = 0; i < kTitleCount; ++i) {
        TitleRecord& t = store.titles[i];
        t.one = 1;
        t.capacity = 79;
        t.zero8 = 0;
        t.text[0] = '\0';
        store.context.titles[i] = host::far_address_of(&t);
    }
    for (int i = 0; i < 3; ++i) copy_title_text(call.titles + kTitleWidth * i, kTitleWidth, store.titles[i]);
    copy_title_text(call.x_title, call.x_length, store.titles[5]);
    copy_title_text(call.y_title, call.y_length, store.titles[7]);
    AxesRecord& axes = store.axes;
    for (AxisStyle& s : axes.style) s.drawn = 1;
    axes.grid_style = 2;
    axes.grid_lines = 2;
    axes.style[kLeftY].scale_values = kValuesNumeric;
    set_ticks(axes.style[kLeftY], 2, 2, 2, 2);
    axes.style[kLeftY].size = 0;
    axes.style[kLowerX].scale_values = kValuesNumeric;
    set_ticks(axes.style[kLowerX], 2, 0, 2, 0);
    set_ticks(axes.style[kRightY], 2, 2, 2, 2);
    axes.style[kRightY].size = 0;
    set_ticks(axes.style[kTopX], 2, 0, 2, 0);
    for (int i = 0; i < 3; ++i) {
        empty_scale_table(store.tables[i]);
        axes.tables[i] = host::far_address_of(&store.tables[i]);
    }
    // The loop sets up three tables only; the top X axis shares the table of the lower one.
    axes.tables[kTopX] = axes.tables[kLowerX];
    store.context.axes = host::far_address_of(&axes);
}

// The order matters: the description is reset, the plot records are initialised, then titles,
// scales, series and labels are filled in, and the output runs last. The point blocks are linked
// by address, so they must stay in place until the output returns.
void main_effects_graph(const MainEffectsSeries& series, const MainEffectsCall& call) {
    GraphStore* store = graph_store();
    if (!store) return;
    reset_graph_description();
    store->context.plot_count = kPlotCount;
    store->context.state = 3;
    for (int n = 1; n <= kPlotCount; ++n) init_plot_record(n);
    main_effects_titles(call);
    AxesRecord& axes = store->axes;
    // Both Y axes get the same range. The X step of 1 matches one unit per factor level.
    set_scale(axes.scaling[kLeftY], call.y_min, call.y_max, call.y_step);
    set_scale(axes.scaling[kRightY], call.y_min, call.y_max, call.y_step);
    set_scale(axes.scaling[kLowerX], call.x_min, call.x_max, 1.0f);
    const int k = call.factors;
    for (int i = 1; i <= series.series && i <= kPlotCount; ++i) {
        PlotRecord& plot = store->plots[i - 1];
        const PointBlock* block = series.blocks[i - 1];
        plot.first_block = host::far_address_of(block);
        // The supplied points are those the series uses; the stored and defined points cover the
        // whole block with its missing padding.
        plot.supplied_points = int16_t(series.points[i - 1]);
        plot.stored_points = plot.defined_points = block->capacity;
        const bool factor = i <= k;
        // The series names are taken as eight characters without a terminator. Series k + 1 is the
        // grand mean, and the separators after it keep a blank legend.
        char name[8];
        std::memset(name, ' ', 8);
        if (factor) std::memcpy(name, call.series_names[i - 1], 8);
        if (i == k + 1) set_legend(plot.legend1, "Grand Mean", 10);
        else set_legend(plot.legend1, name, 8);
        set_legend(plot.legend2, "        ", 8);
        plot_style(plot, factor ? i : i == k + 1 ? 0 : -1, factor);
    }
    const int n = call.order;
    // The label array has n + 1 slots per factor and the last of each is skipped. With n 3, factor
    // 2 level 1 stands at x 4 and takes slot 4, while slot 3 is passed over.
    for (int f = 1; f <= k; ++f)
        for (int l = 1; l <= n; ++l) add_scale_label(float(n * (f - 1) + l), call.level_labels[(f - 1) * (n + 1) + (l - 1)]);
    run_graph_output();
    // Drops keys typed while the graph was up, so they do not act on the next sheet.
    flush_input();
}

// Lays the factors side by side on one X axis, level l of factor f at (f - 1) * n + l, and builds
// k factor lines, the grand mean and the separators in the module work array. It fills the ranges
// in call before handing it on.
void plot_main_effects(const double (*level_means)[5], const bool (*present)[5], MainEffectsCall& call,
                       double grand_mean) {
    const int n = call.order, k = call.factors;
    MainEffectsSeries series;
    series.series = k + 2;
    int offset = 0;
    float low = 9.0e32f, high = -9.0e32f;
    for (int f = 1; f <= k; ++f) {
        PointBlock* block = new_block(offset, n);
        GraphPoint* p = block_points(block);
        for (int l = 1; l <= n; ++l) {
            // An absent level keeps its slot as a missing point, so the others stay at their
            // positions and it does not affect the Y range.
            if (!present[l - 1][f - 1]) continue;
            const float y = float(level_means[l - 1][f - 1]);
            p[l - 1] = GraphPoint{float((f - 1) * n + l), y};
            low = std::min(low, y);
            high = std::max(high, y);
        }
        series.blocks[f - 1] = block;
        series.points[f - 1] = n;
    }
    // Three points per factor: the line's two ends and one left missing, which breaks the line
    // before the next factor. With n 3 the pieces run from 1 to 3, 4 to 6 and so on.
    PointBlock* grand = new_block(offset, 3 * k);
    for (int f = 1; f <= k; ++f) {
        GraphPoint* p = block_points(grand) + 3 * (f - 1);
        p[0] = GraphPoint{float((f - 1) * n + 1), float(grand_mean)};
        p[1] = GraphPoint{float((f - 1) * n + n), float(grand_mean)};
    }
    series.blocks[k] = grand;
    series.points[k] = 3 * k;
    const float unscaled = high;
    scale_axis(low, high, call.y_step, 15, 14);
    // Takes back one step at the top when the scaled maximum lies more than a whole step above the
    // highest level mean.
    if (high - call.y_step > unscaled) high -= call.y_step;
    call.y_min = low;
    call.y_max = high;
    // Built after the scaling because each separator runs from the final low to the final high.
    // With n 3 they stand at 3.5, 6.5 and so on, midway between two factors.
    PointBlock* separators = new_block(offset, 3 * (k - 1));
    for (int f = 1; f <= k - 1; ++f) {
        GraphPoint* p = block_points(separators) + 3 * (f - 1);
        p[0] = GraphPoint{float(n * f) + 0.5f, low};
        p[1] = GraphPoint{float(n * f) + 0.5f, high};
    }
    series.blocks[k + 1] = separators;
    // 3 * (k - 1) - 1: the missing point after the last separator is not counted, so k 3 supplies
    // 5 points.
    series.points[k + 1] = 3 * k - 4;
    // Half a unit of margin on each side keeps the first and last levels off the frame.
    call.x_min = 0.5f;
    call.x_max = float(n * k) + 0.5f;
    main_effects_graph(series, call);
}

}  // namespace design

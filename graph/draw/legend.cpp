// A plot's legend entry in the column right of the plot area: its texts, a symbol box in
// the plot's style and a marker.
#include <algorithm>
#include <cstring>

#include "graph/draw/plot_walk.h"
#include "graph/draw/plots.h"

namespace graph_draw {
namespace {

// Draws one plot's entry in the legend column: up to two texts and a symbol that imitates how the
// plot looks. draw_legend_entry places the texts, and draw_symbol builds the symbol from a bar, a
// line sample chosen by sample_style and a marker, depending on the plot type. Entries share the
// picture's legend_y, which moves up after each drawn one, so the order of calls is the order from
// bottom to top; legend_x must have been set by the layout.
bool is_range(uint8_t type) { return type == modlib::kMinMaxX || type == modlib::kMinMaxY; }
bool is_line(uint8_t type) { return type == modlib::kLine || type == modlib::kStep; }

std::string legend_text(const char* text) { return std::string(text, size_t(legend_text_length(text))); }

// The line sample through the box, in the style the plot's type asks for; false for none.
bool sample_style(const PlotDraw& d, LineStyle& style) {
    const modlib::PlotRecord& r = d.plot;
    const LineStyle line{r.line_style, r.line_size, r.line_colour};
    const LineStyle fit{r.fit_line_style, r.fit_size, r.fit_colour};
    const LineStyle second{r.line2_style, r.line2_size, r.line2_colour};
    const bool fitted = r.fitted_function != 0;
    const uint8_t type = r.graph_type;
    // Lines and unfilled ranges show their own line. Scatter plots and filled ranges have only a
    // fitted line to show, and none without a fit.
    if (is_line(type) || (is_range(type) && !d.filled_bars)) {
        style = line;
        return true;
    }
    if (type == modlib::kScatter || is_range(type)) {
        style = fit;
        return fitted;
    }
    if (!d.filled_bars) {
        style = line;
        return true;
    }
    // For other filled types the fitted line takes precedence, and the second line counts only
    // when option87 is set.
    style = fitted ? fit : second;
    return fitted || r.option87 != 0;
}

void draw_symbol(const PlotDraw& d, int x, int y) {
    const DeviceState& s = device_state();
    const int w = s.symbol_width, h = s.symbol_height;
    const uint8_t type = d.plot.graph_type;
    if ((is_line(type) && d.fill_under) || (type >= modlib::kMinMaxX && d.filled_bars))
        draw_bar(x, y, x + w, y + h);
    LineStyle style;
    if (sample_style(d, style)) {
        set_line_attributes(style);
        // An unfilled range shows a cap over an upright line: for a symbol 90 wide, the cap runs
        // from x + 30 to x + 60 and the upright stands at x + 45.
        if (is_range(type) && !d.filled_bars) {
            draw_line(x + w / 3, y + h, x + 2 * w / 3, y + h);
            draw_line(x + w / 2, y, x + w / 2, y + h);
        } else {
            draw_line(x, y + h / 2, x + w, y + h / 2);
        }
    }
    // Scatter plots show their marker regardless of marker_flag; ranges and kBarDev never show
    // one.
    const bool marker = d.plot.marker != kMarkerNone &&
                        (type == modlib::kScatter ||
                         (!is_range(type) && type != modlib::kBarDev && d.marker_flag));
    if (marker) draw_marker(x + w / 2, y + h / 2);
}

}  // namespace

void draw_legend_entry(const PlotDraw& d) {
    const std::string first = legend_text(d.plot.legend1), second = legend_text(d.plot.legend2);
    // Without any text the plot leaves no hole in the column, since legend_y stays as it was.
    if (first.empty() && second.empty()) return;
    Picture& p = *d.p;
    const DeviceState& s = device_state();
    const int ch = s.sizes.cell_height[p.value_size];
    set_text_alignment(host::kAlignLeft, host::kAlignBottom);
    set_text_style(0, p.value_size, p.value_colour);
    const int column = p.legend_x + 2 * TitleGap + s.symbol_width;
    // The column grows upwards, so the second text is drawn first to stand below the first one.
    if (!second.empty()) {
        draw_text(column, p.legend_y, second.c_str());
        p.legend_y += ch + TitleGap;
    }
    draw_text(column, p.legend_y, first.c_str());
    draw_symbol(d, p.legend_x, p.legend_y);
    // The symbol stands beside the first text, and the taller of the two sets the step. From 1000
    // with texts 200 high and a symbol 300 high, a two-line entry ends at 1500 plus two gaps.
    p.legend_y += std::max(ch, s.symbol_height) + TitleGap;
}

}  // namespace graph_draw

// Builders of the module's graph description: the reset that keeps the user's style, plot
// records with their static point blocks, titles, axes and the text labels of the axes.
// They only fill records; nothing is drawn.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "modlib/core/graph/graph_records.h"

namespace modlib {

// Keep masks: bit i (bit i % 32 of word i / 32) set for each byte that survives a reset.
struct KeptBytes {
    int first;
    int last;
};
template <size_t Words, size_t N>
constexpr std::array<uint32_t, Words> keep_mask(const KeptBytes (&kept)[N]) {
    std::array<uint32_t, Words> mask{};
    for (const KeptBytes& range : kept)
        for (int i = range.first; i <= range.last; ++i) mask[size_t(i) / 32] |= 1u << (i % 32);
    return mask;
}
inline constexpr auto kContextKeepMask =
    keep_mask<10>({{1, 1}, {22, 25}, {30, 33}, {89, 89}});
inline constexpr auto kAxesKeepMask = keep_mask<8>({{0, 6}, {8, 11}, {14, 25}, {28, 34}, {36, 39},
                                                    {42, 48}, {50, 53}, {56, 59}, {231, 233}});
inline constexpr auto kPlotKeepMask =
    keep_mask<4>({{52, 54}, {67, 74}, {76, 78}, {80, 86}});

// Colours the chart builders give plots: bar fill of the sheet chart, then two line colours.
struct PlotStyleDefaults {
    uint8_t colours[3];
};
PlotStyleDefaults& plot_style_defaults();
int init_plot_style_defaults();  // 1, 10, 3; result 0

// Sets to 0 every byte i < length of the record whose mask bit is 0.
void clear_unmasked_bytes(const uint32_t* keep_mask, int length, void* record);

// Clears the context and the axes record except for their style bytes, then the template.
void reset_graph_description();
// Clears the plot template except for its style bytes; its type becomes "not in use".
void reset_plot_template();

// Plot n (1 to 10): keeps its style bytes, clears the rest, gives it static point block n
// with ten missing points (stored and defined counts 10) and links it into the context.
// False for n outside 1 to 10.
bool init_plot_record(int n);

// The plot's two legend lines: blanks, then each text cut to width characters (at most 10)
// with a NUL at width.
void set_plot_legend(PlotRecord& plot, const char* first, const char* second, int width);

// The text (its blank or NUL tail trimmed, at most 80 characters) into the title from
// byte 9 with a NUL behind it; a text that starts with NUL or holds only blanks leaves the
// title as it was.
void copy_title_text(const char* text, int length, TitleRecord& title);

// Sets n reals to the missing pattern.
void mark_points_missing(float* reals, int n);

// Title lines and axes of a new chart (see the two forms below); `colours` is the address
// of the module's colour table. The second form leaves the right Y and top X scale values
// and ticks as they are.
struct GraphDescriptionTexts {
    const char* title_lines[3];  // 62 characters each
    const char* y_label;
    int y_length;
    const char* x_label;         // 8 characters
    int x_length;
};
void init_graph_description(const GraphDescriptionTexts& texts, FarAddress colours);
void init_graph_description_2(const GraphDescriptionTexts& texts, FarAddress colours);

// Empties all 36 slots: text NUL and eight blanks, value missing.
void empty_scale_table(ScaleValueTable& table);

// Index of the first empty slot, -1 when all 36 are taken.
int first_empty_scale_slot(const ScaleValueTable& table);

// A text label at the value on the lower X axis, its blanks removed; false when the table
// is full (nothing stored). The second form keeps inner and leading blanks, trims only the
// end, and always switches the minor ticks off.
bool add_scale_label(float value, const char* text8);
bool add_scale_label_2(float value, const char* text8);

// A text label at the value on the right Y axis, its end trimmed; false when full.
bool add_axis_value_label(float value, const char* text8);

// Points for a plot: when the block already holds 10 or more, its own points; otherwise
// the buffer's, filled with the block's points and missing points up to 10, and the header
// (used and capacity 10) copied in front of them.
GraphPoint* fill_point_block(PointBlock& header, GraphPoint* source, StaticPointBlock& buffer);

}  // namespace modlib

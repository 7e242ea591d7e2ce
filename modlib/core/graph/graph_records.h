// The graph description as the graph programs read it: the context block and every record it
// points to. These are memory images shared with other programs and stored in graph and
// style files, so sizes and offsets are fixed; all numbers are little-endian, a real is a
// 32-bit IEEE single and a missing real has all 32 bits set.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/far_address.h"
#include "modlib/stats/missing_value.h"

namespace modlib {

using host::FarAddress;

constexpr int kTitleCount = 11;
constexpr int kLabelCount = 12;
constexpr int kMarkCount = 12;
constexpr int kPlotSlots = 12;
constexpr int kPlotCount = 10;      // slots that point at a plot record
constexpr int kScaleSlots = 36;
constexpr int kStaticPoints = 10;   // points of each static point block
constexpr uint8_t kGraphKind = 'G';
constexpr uint8_t kNoPick = 255;    // caught_label / caught_mark: none

enum GraphType : uint8_t {
    kScatter = 0,
    kLine = 1,
    kStep = 2,
    kMinMaxX = 3,
    kMinMaxY = 4,
    kBarX = 5,
    kBarLeftY = 6,
    kBarRightY = 7,
    kBarTop = 8,
    kBarDev = 9,
    kPlotNotInUse = 10,
};

// Title sides.
enum TitleSide : uint8_t { kSideLeftY = 0, kSideBottom = 1, kSideRightY = 2, kSideTop = 3 };

struct [[gnu::packed]] GraphContext {
    uint8_t zero0;
    uint8_t kind;                   // 'G'
    uint8_t unread2[20];
    uint8_t background_colour;      // style
    uint8_t border_on;              // style
    uint8_t border_size;            // style
    uint8_t border_colour;          // style
    FarAddress titles[kTitleCount];
    uint8_t caught_label;
    uint8_t caught_mark;
    FarAddress graph_name;          // 22-byte name buffer
    FarAddress driver_record;       // set only by the graph driver
    FarAddress colours;
    FarAddress output_options;
    uint8_t zero88;
    uint8_t style_loaded;
    uint8_t zero90[2];
    uint8_t state;                  // the graph program to run next
    uint8_t zero93;
    int16_t error_code;
    uint8_t zero96;
    uint8_t colour_display;
    FarAddress lent_memory;
    int32_t lent_size;
    int16_t auto_output;            // 0 none, 1 printer, 3 metafile
    FarAddress critical_error_state;
    FarAddress environment;
    uint8_t zero116[8];
    uint8_t plot_count;
    uint8_t label_count;
    uint8_t mark_count;
    uint8_t zero127;
    uint8_t graph_present;
    uint8_t figures;                // 0 NONE, 1 X, 2 Y, 3 X-Y, 4 MIXED
    uint8_t style130[2];
    uint8_t figures_colour;         // style
    uint8_t figures_size;           // style
    uint8_t common_graph_type;
    uint8_t zero135;
    uint8_t general_field;
    uint8_t data_field;
    int16_t sheet_scroll[3];
    uint8_t shown_plots[3];
    uint8_t rescaled;
    FarAddress point_buffer;        // further records and point blocks are carved from it
    uint16_t point_buffer_size;     // its size in bytes
    uint16_t point_buffer_used;     // bytes of it in use (0 after a graph-file load)
    uint8_t zero156;
    uint8_t zero157;
    int16_t extra_count;
    FarAddress extra_records;
    FarAddress axes;
    FarAddress labels[kLabelCount];
    FarAddress marks[kMarkCount];
    FarAddress plots[kPlotSlots];
};
static_assert(sizeof(GraphContext) == 312);
static_assert(offsetof(GraphContext, kind) == 1);
static_assert(offsetof(GraphContext, background_colour) == 22);
static_assert(offsetof(GraphContext, titles) == 26);
static_assert(offsetof(GraphContext, caught_label) == 70);
static_assert(offsetof(GraphContext, graph_name) == 72);
static_assert(offsetof(GraphContext, colours) == 80);
static_assert(offsetof(GraphContext, output_options) == 84);
static_assert(offsetof(GraphContext, style_loaded) == 89);
static_assert(offsetof(GraphContext, state) == 92);
static_assert(offsetof(GraphContext, error_code) == 94);
static_assert(offsetof(GraphContext, colour_display) == 97);
static_assert(offsetof(GraphContext, lent_memory) == 98);
static_assert(offsetof(GraphContext, lent_size) == 102);
static_assert(offsetof(GraphContext, auto_output) == 106);
static_assert(offsetof(GraphContext, critical_error_state) == 108);
static_assert(offsetof(GraphContext, environment) == 112);
static_assert(offsetof(GraphContext, plot_count) == 124);
static_assert(offsetof(GraphContext, graph_present) == 128);
static_assert(offsetof(GraphContext, figures_colour) == 132);
static_assert(offsetof(GraphContext, common_graph_type) == 134);
static_assert(offsetof(GraphContext, general_field) == 136);
static_assert(offsetof(GraphContext, sheet_scroll) == 138);
static_assert(offsetof(GraphContext, shown_plots) == 144);
static_assert(offsetof(GraphContext, rescaled) == 147);
static_assert(offsetof(GraphContext, point_buffer) == 148);
static_assert(offsetof(GraphContext, point_buffer_size) == 152);
static_assert(offsetof(GraphContext, point_buffer_used) == 154);
static_assert(offsetof(GraphContext, extra_count) == 158);
static_assert(offsetof(GraphContext, extra_records) == 160);
static_assert(offsetof(GraphContext, axes) == 164);
static_assert(offsetof(GraphContext, labels) == 168);
static_assert(offsetof(GraphContext, marks) == 216);
static_assert(offsetof(GraphContext, plots) == 264);

struct [[gnu::packed]] TitleRecord {
    uint8_t zero0;
    uint8_t side;         // TitleSide
    uint8_t style2[2];
    uint8_t colour;
    uint8_t size;
    uint8_t one;          // 1
    uint8_t capacity;     // 79 in the analysis modules
    uint8_t zero8;
    char text[81];        // at most 80 characters and a NUL
};
static_assert(sizeof(TitleRecord) == 90);
static_assert(offsetof(TitleRecord, colour) == 4);
static_assert(offsetof(TitleRecord, one) == 6);
static_assert(offsetof(TitleRecord, capacity) == 7);
static_assert(offsetof(TitleRecord, text) == 9);

// A byte of 0xFF means "not set": merging the style file fills it.
struct [[gnu::packed]] OutputOptions {
    uint8_t orientation;  // 0 portrait, 1 landscape
    uint8_t spare;
    float left_margin;    // percent of the page
    float top_margin;
    float width;
    float height;
};
static_assert(sizeof(OutputOptions) == 18);
static_assert(offsetof(OutputOptions, left_margin) == 2);
static_assert(offsetof(OutputOptions, height) == 14);

// Six far addresses of writable strings, the sixth null; a string starting with NUL is free.
struct [[gnu::packed]] EnvironmentTable {
    FarAddress strings[6];
};
static_assert(sizeof(EnvironmentTable) == 24);

// The strings the environment table points at.
constexpr int kOrientationValueAt = 12;  // after "ORIENTATION="
constexpr int kMetaNameAt = 11;          // after "METAOUTPUT="
constexpr int kMetaNameWidth = 22;
struct [[gnu::packed]] EnvironmentStrings {
    char orientation[22];   // "ORIENTATION=portrait "
    char metaoutput[34];    // "METAOUTPUT=" and a 22-character blank-padded name
    char free_slot[3][24];  // NUL and 22 blanks
};
static_assert(sizeof(EnvironmentStrings) == 128);

// Axis order of the style, scaling and table groups.
enum Axis : int { kLeftY = 0, kLowerX = 1, kRightY = 2, kTopX = 3 };

enum TickMarks : uint8_t { kTicksOff = 0, kTicksOutside = 1, kTicksInside = 2, kTicksCrossed = 3 };
enum ScaleValues : uint8_t { kValuesOff = 0, kValuesNumeric = 1, kValuesText = 2 };
enum Scaling : uint8_t { kAuto0 = 0, kAuto = 1, kManual0 = 2, kManual = 3 };
enum GridLines : uint8_t { kGridNone = 0, kGridX = 1, kGridLeftY = 2, kGridBoth = 3 };

struct [[gnu::packed]] AxisStyle {
    uint8_t drawn;
    uint8_t colour;
    uint8_t size;
    uint8_t scale_values;     // ScaleValues
    uint8_t unused4[2];
    uint8_t values_colour;
    uint8_t values_size;
    uint8_t major_ticks;      // TickMarks
    uint8_t minor_ticks;
    uint8_t major_tick_size;
    uint8_t minor_tick_size;
    uint8_t value_format;     // 0 automatic, else 10 * field width + decimals
    uint8_t spare13;
};
static_assert(sizeof(AxisStyle) == 14);
static_assert(offsetof(AxisStyle, scale_values) == 3);
static_assert(offsetof(AxisStyle, values_colour) == 6);
static_assert(offsetof(AxisStyle, major_ticks) == 8);
static_assert(offsetof(AxisStyle, value_format) == 12);

struct [[gnu::packed]] AxisScaling {
    uint8_t type;        // 0 LINEAR, 1 LOGARITHM
    uint8_t scaling;     // Scaling
    float minimum;
    float maximum;
    float step;
};
static_assert(sizeof(AxisScaling) == 14);
static_assert(offsetof(AxisScaling, step) == 10);

struct [[gnu::packed]] ReferenceLine {
    uint8_t style;
    uint8_t colour;
    uint8_t size;
    uint8_t drawn;
    float value;
};
static_assert(sizeof(ReferenceLine) == 8);

struct [[gnu::packed]] AxesRecord {
    uint8_t style0[4];
    AxisStyle style[4];          // left Y, lower X, right Y, top X
    AxisScaling scaling[4];      // the same order
    AxisScaling further[4];      // the last manual type and limits of left Y, X and right Y
                                 // (step 0: none kept), then a spare group
    FarAddress tables[4];        // ScaleValueTables, the same order
    FarAddress driver_tables[2];
    uint8_t byte196;
    uint8_t control_limits;      // 0 OFF, 1 LINES, 2 BOX
    ReferenceLine reference[4];  // Y1, Y2, X1, X2
    uint8_t grid_style;
    uint8_t grid_colour;
    uint8_t grid_size;
    uint8_t grid_lines;          // GridLines
};
static_assert(sizeof(AxesRecord) == 234);
static_assert(offsetof(AxesRecord, style) == 4);
static_assert(offsetof(AxesRecord, scaling) == 60);
static_assert(offsetof(AxesRecord, further) == 116);
static_assert(offsetof(AxesRecord, tables) == 172);
static_assert(offsetof(AxesRecord, driver_tables) == 188);
static_assert(offsetof(AxesRecord, control_limits) == 197);
static_assert(offsetof(AxesRecord, reference) == 198);
static_assert(offsetof(AxesRecord, grid_style) == 230);
static_assert(offsetof(AxesRecord, grid_lines) == 233);

// 36 slots: texts of at most eight characters and a NUL, then the values; a slot is empty
// while its value has all bits set.
struct [[gnu::packed]] ScaleValueTable {
    char texts[kScaleSlots][9];
    float values[kScaleSlots];
};
static_assert(sizeof(ScaleValueTable) == 468);
static_assert(offsetof(ScaleValueTable, values) == 324);

struct [[gnu::packed]] GraphLabel {
    uint8_t kind;        // 0 label (moves with the graph), 1 text (fixed on the page)
    char text[41];       // byte 1 NUL: not in use
    float data_x;        // where a label stands in data values (lower X, left Y)
    float data_y;
    int16_t x;           // page units 0-9999
    int16_t y;
    uint8_t zero54[2];
    uint8_t colour;
    uint8_t size;
    uint8_t position;    // direction of the text: 0 right, 1 up, 2 left, 3 down
    uint8_t align_horizontal;  // text alignment: 0 left, 1 centre, 2 right
    uint8_t align_vertical;    // 0 base line, 1 centre, 3 bottom, 4 top
    uint8_t zero61;
};
static_assert(sizeof(GraphLabel) == 62);
static_assert(offsetof(GraphLabel, data_x) == 42);
static_assert(offsetof(GraphLabel, data_y) == 46);
static_assert(offsetof(GraphLabel, x) == 50);
static_assert(offsetof(GraphLabel, colour) == 56);
static_assert(offsetof(GraphLabel, position) == 58);
static_assert(offsetof(GraphLabel, align_vertical) == 60);

struct [[gnu::packed]] GraphMark {
    uint8_t zero0;
    uint8_t kind;
    float start_x;
    float start_y;
    float end_x;
    float end_y;
    uint8_t zero18[8];
    int16_t screen[4];
    uint8_t zero34[5];
    uint8_t style39;
    uint8_t style40;
    uint8_t zero41[5];
};
static_assert(sizeof(GraphMark) == 46);
static_assert(offsetof(GraphMark, screen) == 26);
static_assert(offsetof(GraphMark, style39) == 39);

// A plot's fill pattern: 0 the background (erased), 1 solid, 2 to 7 hatches (horizontal,
// vertical, rising, falling, square grid, diagonal grid).
constexpr uint8_t kFillRisingHatch = 4;

struct [[gnu::packed]] PlotRecord {
    char legend1[11];            // at most 10 characters and a NUL
    char legend2[11];
    uint8_t style22[4];
    uint8_t partner_slot;        // MIN-MAX plots: the slot that holds the maxima
    uint8_t graph_type;          // GraphType
    int16_t supplied_points;     // the valid points, those to draw
    int16_t stored_points;       // the points of the chain
    int16_t defined_points;      // points 0 to defined - 1 are data
    FarAddress first_block;
    FarAddress second_chain;
    FarAddress work_record;
    FarAddress work_record_2;
    uint8_t y_scale;             // 0 left, 1 right
    uint8_t byte51;
    uint8_t fit_line_style;
    uint8_t fit_colour;
    uint8_t fit_size;
    uint8_t fitted_function;     // 0 OFF, 1 LIN, 2 LOG, 3 EXP, 4 SPLINE
    FarAddress extra_data;
    uint8_t extra_present;
    uint8_t extra_text_length;
    FarAddress extra_text;
    uint8_t zero66;
    uint8_t figures;
    uint8_t zero68[2];
    uint8_t figures_colour;
    uint8_t figures_size;
    uint8_t marker;
    uint8_t marker_colour;
    uint8_t marker_size;
    uint8_t option75;
    uint8_t fill_pattern;
    uint8_t fill_colour;
    uint8_t zero78;
    uint8_t option79;
    uint8_t line_style;
    uint8_t line_colour;
    uint8_t line_size;
    uint8_t zero83;
    uint8_t line2_style;
    uint8_t line2_colour;
    uint8_t line2_size;
    uint8_t option87;
    uint8_t marker_background;   // half size of the square behind a marker, 100 units a step
    uint8_t drawn_as;            // 0 LINE, 1 BOX
    float base_value;            // the base line of BAR (DEV)
    float bar_width;
    uint8_t zero98[20];
};
static_assert(sizeof(PlotRecord) == 118);
static_assert(offsetof(PlotRecord, graph_type) == 27);
static_assert(offsetof(PlotRecord, supplied_points) == 28);
static_assert(offsetof(PlotRecord, first_block) == 34);
static_assert(offsetof(PlotRecord, y_scale) == 50);
static_assert(offsetof(PlotRecord, extra_data) == 56);
static_assert(offsetof(PlotRecord, extra_present) == 60);
static_assert(offsetof(PlotRecord, extra_text) == 62);
static_assert(offsetof(PlotRecord, figures) == 67);
static_assert(offsetof(PlotRecord, fill_colour) == 77);
static_assert(offsetof(PlotRecord, line_style) == 80);
static_assert(offsetof(PlotRecord, drawn_as) == 89);
static_assert(offsetof(PlotRecord, base_value) == 90);
static_assert(offsetof(PlotRecord, bar_width) == 94);

struct [[gnu::packed]] GraphPoint {
    float x;
    float y;
};
static_assert(sizeof(GraphPoint) == 8);

// Head of a point block; `capacity` points follow it.
struct [[gnu::packed]] PointBlock {
    FarAddress next;
    int16_t used;
    int16_t capacity;
};
static_assert(sizeof(PointBlock) == 8);

inline GraphPoint* block_points(PointBlock* block) { return reinterpret_cast<GraphPoint*>(block + 1); }

// The analysis modules' own blocks: 10 points, 88 bytes.
struct [[gnu::packed]] StaticPointBlock {
    PointBlock head;
    GraphPoint points[kStaticPoints];
};
static_assert(sizeof(StaticPointBlock) == 88);

constexpr int kGraphNameBytes = 22;

}  // namespace modlib

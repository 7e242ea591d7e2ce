// Builders of the module's graph description.
#include "modlib/core/graph/graph_builders.h"

#include <algorithm>
#include <cstring>

#include "modlib/core/dos/text_utils.h"
#include "modlib/core/graph/graph_store.h"

namespace modlib {
namespace {

PlotStyleDefaults g_plot_style{};

constexpr int kScaleTextChars = 8;
constexpr int kTitleTextChars = 80;

// Puts the value and the text (at most 8 characters, already shaped) into the first empty
// slot of the table.
bool store_scale_slot(ScaleValueTable& table, float value, const char* text, int length) {
    int slot = first_empty_scale_slot(table);
    if (slot < 0) return false;
    length = std::clamp(length, 0, kScaleTextChars);
    std::memcpy(table.texts[slot], text, size_t(length));
    table.texts[slot][length] = '\0';
    table.values[slot] = value;
    return true;
}

// Characters of an 8-character text up to its first NUL.
int scale_text_length(const char* text8) {
    int n = 0;
    while (n < kScaleTextChars && text8[n] != '\0') ++n;
    return n;
}

// Length of the text without its blank or NUL tail.
int end_trimmed_length(const char* text8) {
    int n = scale_text_length(text8);
    return trimmed_length(text8, n) - 1;
}

void prepare_titles(GraphStore& store, FarAddress colours) {
    store.context.colours = colours;
    for (int i = 0; i < kTitleCount; ++i) {
        TitleRecord& title = store.titles[i];
        title.one = 1;
        title.capacity = 79;
        title.zero8 = 0;
        title.text[0] = '\0';
        store.context.titles[i] = host::far_address_of(&title);
    }
}

void copy_titles(GraphStore& store, const GraphDescriptionTexts& texts) {
    for (int i = 0; i < 3; ++i) copy_title_text(texts.title_lines[i], 62, store.titles[i]);
    copy_title_text(texts.x_label, texts.x_length, store.titles[5]);
    copy_title_text(texts.y_label, texts.y_length, store.titles[7]);
}

void set_numeric_axis(AxisStyle& style) {
    style.scale_values = kValuesNumeric;
    style.major_ticks = kTicksInside;
    style.minor_ticks = kTicksInside;
}

void link_tables(GraphStore& store) {
    AxesRecord& axes = store.axes;
    for (int i = 0; i < 3; ++i) {
        empty_scale_table(store.tables[i]);
        axes.tables[i] = host::far_address_of(&store.tables[i]);
    }
    axes.tables[kTopX] = axes.tables[kLowerX];
    store.context.axes = host::far_address_of(&axes);
}

void describe(const GraphDescriptionTexts& texts, FarAddress colours, bool set_other_axes) {
    GraphStore* store = graph_store();
    if (!store) return;
    prepare_titles(*store, colours);
    copy_titles(*store, texts);
    AxesRecord& axes = store->axes;
    axes.grid_lines = kGridLeftY;
    axes.grid_style = 2;
    set_numeric_axis(axes.style[kLeftY]);
    set_numeric_axis(axes.style[kLowerX]);
    if (set_other_axes) {
        axes.style[kRightY].scale_values = kValuesOff;
        axes.style[kTopX].scale_values = kValuesOff;
        axes.style[kRightY].major_ticks = axes.style[kLeftY].major_ticks;
        axes.style[kRightY].minor_ticks = axes.style[kLeftY].minor_ticks;
        axes.style[kTopX].major_ticks = axes.style[kLowerX].major_ticks;
        axes.style[kTopX].minor_ticks = axes.style[kLowerX].minor_ticks;
    }
    link_tables(*store);
}

}  // namespace

PlotStyleDefaults& plot_style_defaults() { return g_plot_style; }

int init_plot_style_defaults() {
    g_plot_style = PlotStyleDefaults{{1, 10, 3}};
    return 0;
}

void clear_unmasked_bytes(const uint32_t* keep_mask, int length, void* record) {
    auto* bytes = static_cast<uint8_t*>(record);
    for (int i = 0; i < length; ++i)
        if (((keep_mask[i / 32] >> (i % 32)) & 1u) == 0) bytes[i] = 0;
}

void reset_plot_template() {
    GraphStore* store = graph_store();
    if (!store) return;
    clear_unmasked_bytes(kPlotKeepMask.data(), sizeof(PlotRecord), &store->plot_template);
    store->plot_template.graph_type = kPlotNotInUse;
}

void reset_graph_description() {
    GraphStore* store = graph_store();
    if (!store) return;
    clear_unmasked_bytes(kContextKeepMask.data(), sizeof(GraphContext), &store->context);
    clear_unmasked_bytes(kAxesKeepMask.data(), sizeof(AxesRecord), &store->axes);
    reset_plot_template();
}

bool init_plot_record(int n) {
    GraphStore* store = graph_store();
    if (!store || n < 1 || n > kPlotCount) return false;
    PlotRecord& plot = store->plots[n - 1];
    store->plot_template = plot;
    reset_plot_template();
    StaticPointBlock& block = store->point_blocks[n - 1];
    block.head = PointBlock{FarAddress{}, kStaticPoints, kStaticPoints};
    for (GraphPoint& point : block.points) point = GraphPoint{missing_real(), missing_real()};
    PlotRecord& model = store->plot_template;
    model.first_block = host::far_address_of(&block);
    model.stored_points = kStaticPoints;
    model.defined_points = kStaticPoints;
    plot = model;
    store->context.plots[n - 1] = host::far_address_of(&plot);
    return true;
}

void set_plot_legend(PlotRecord& plot, const char* first, const char* second, int width) {
    const size_t w = size_t(std::clamp(width, 0, int(sizeof plot.legend1) - 1));
    std::memset(plot.legend1, ' ', sizeof plot.legend1);
    std::memset(plot.legend2, ' ', sizeof plot.legend2);
    std::memcpy(plot.legend1, first, std::min(std::strlen(first), w));
    std::memcpy(plot.legend2, second, std::min(std::strlen(second), w));
    plot.legend1[w] = plot.legend2[w] = '\0';
}

void copy_title_text(const char* text, int length, TitleRecord& title) {
    if (!text || length <= 0 || text[0] == '\0') return;
    int n = std::min(trimmed_length(text, length) - 1, kTitleTextChars);
    if (n < 1) return;
    std::memcpy(title.text, text, size_t(n));
    title.text[n] = '\0';
}

void mark_points_missing(float* reals, int n) {
    for (int i = 0; i < n; ++i) std::memcpy(&reals[i], &kMissingRealBits, sizeof(float));
}

void init_graph_description(const GraphDescriptionTexts& texts, FarAddress colours) {
    describe(texts, colours, true);
}

void init_graph_description_2(const GraphDescriptionTexts& texts, FarAddress colours) {
    describe(texts, colours, false);
}

void empty_scale_table(ScaleValueTable& table) {
    for (int i = 0; i < kScaleSlots; ++i) {
        std::memset(table.texts[i], ' ', sizeof table.texts[i]);
        table.texts[i][0] = '\0';
        table.values[i] = missing_real();
    }
}

int first_empty_scale_slot(const ScaleValueTable& table) {
    for (int i = 0; i < kScaleSlots; ++i)
        if (is_missing_real(table.values[i])) return i;
    return -1;
}

bool add_scale_label(float value, const char* text8) {
    GraphStore* store = graph_store();
    if (!store || !text8) return false;
    AxesRecord& axes = store->axes;
    AxisStyle& style = axes.style[kLowerX];
    style.scale_values = kValuesText;
    style.major_ticks = kTicksInside;
    style.minor_ticks = axes.scaling[kLowerX].step > 1.0f ? kTicksInside : kTicksOff;
    char packed[kScaleTextChars];
    int n = 0;
    for (int i = 0; i < scale_text_length(text8); ++i)
        if (text8[i] != ' ') packed[n++] = text8[i];
    return store_scale_slot(store->tables[kLowerX], value, packed, n);
}

bool add_scale_label_2(float value, const char* text8) {
    GraphStore* store = graph_store();
    if (!store || !text8) return false;
    AxisStyle& style = store->axes.style[kLowerX];
    style.scale_values = kValuesText;
    style.major_ticks = kTicksInside;
    style.minor_ticks = kTicksOff;
    return store_scale_slot(store->tables[kLowerX], value, text8, end_trimmed_length(text8));
}

bool add_axis_value_label(float value, const char* text8) {
    GraphStore* store = graph_store();
    if (!store || !text8) return false;
    AxisStyle& style = store->axes.style[kRightY];
    style.drawn = 1;
    style.scale_values = kValuesText;
    return store_scale_slot(store->tables[kRightY], value, text8, end_trimmed_length(text8));
}

GraphPoint* fill_point_block(PointBlock& header, GraphPoint* source, StaticPointBlock& buffer) {
    if (header.used >= kStaticPoints) return source;
    int n = source ? std::max<int>(header.used, 0) : 0;
    for (int i = 0; i < kStaticPoints; ++i)
        buffer.points[i] = i < n ? source[i] : GraphPoint{missing_real(), missing_real()};
    header.used = kStaticPoints;
    header.capacity = kStaticPoints;
    buffer.head = header;
    return buffer.points;
}

}  // namespace modlib

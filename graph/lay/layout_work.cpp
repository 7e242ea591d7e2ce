// Copy in and copy back of the working data.
#include "graph/lay/layout_work.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "graph/lay/data_columns.h"
#include "graph/lay/label_screen.h"
#include "graph/lay/layout_scaling.h"
#include "host/far_address.h"

namespace graph_lay {
namespace {

using modlib::kLabelCount;
using modlib::kTitleCount;

template <class T>
T* parent_record(host::FarAddress address) {
    return host::resolve_as<T>(address);
}

void copy_titles_in(LayoutWork& w) {
    for (int i = 0; i < kTitleCount; ++i) {
        w.parent_titles[i] = parent_record<TitleRecord>(w.context.titles[i]);
        if (!w.parent_titles[i]) continue;
        TitleRecord& t = w.titles[i];
        t = *w.parent_titles[i];
        // The text ends within its record whatever the record claims.
        t.capacity = uint8_t(std::min<int>(t.capacity, kTitleTextLargest));
        t.zero8 = uint8_t(std::min<int>(t.zero8, t.capacity));
        t.text[kTitleTextLargest] = '\0';
    }
}

GraphLabel* graph_label(const LayoutWork& w, int i) {
    return parent_record<GraphLabel>(w.context.labels[i]);
}

// The working labels, compacted, and the graph's list made the same.
void copy_labels_in(LayoutWork& w) {
    for (int i = 0; i < kLabelCount; ++i) {
        if (GraphLabel* label = graph_label(w, i)) w.labels[i] = *label;
        w.labels[i].text[sizeof w.labels[i].text - 1] = '\0';
    }
    compact_labels(w.labels, w.context.label_count);
    for (int i = 0; i < kLabelCount; ++i)
        if (GraphLabel* label = graph_label(w, i)) *label = w.labels[i];
    w.parent->label_count = w.context.label_count;
}

void copy_axes_in(LayoutWork& w) {
    w.parent_axes = parent_record<AxesRecord>(w.context.axes);
    if (!w.parent_axes) return;
    w.axes = *w.parent_axes;
    for (int t = 0; t < kNumericScales; ++t) {
        w.parent_tables[t] = parent_record<ScaleValueTable>(w.axes.tables[t]);
        if (!w.parent_tables[t]) continue;
        w.tables[t] = *w.parent_tables[t];
        for (auto& text : w.tables[t].texts) text[sizeof text - 1] = '\0';
    }
}

void derive_switches(LayoutWork& w) {
    for (int g = 0; g < kAxisGroups; ++g) {
        w.value_format[g] = w.axes.style[g].value_format;
        w.format_on[g] = w.value_format[g] != 0;
    }
    for (int s = 0; s < kNumericScales; ++s) w.manual[s] = w.axes.scaling[s].scaling >= modlib::kManual0;
    w.global_type = w.context.common_graph_type;
}

void copy_back(LayoutWork& w) {
    if (!w.copied_in || w.copied_back) return;
    w.copied_back = true;
    store_open_columns();
    for (int i = 0; i < kTitleCount; ++i)
        if (w.parent_titles[i]) *w.parent_titles[i] = w.titles[i];
    count_typed_labels(w.labels, w.context.label_count);
    compact_labels(w.labels, w.context.label_count);
    for (int i = 0; i < kLabelCount; ++i)
        if (GraphLabel* label = graph_label(w, i)) *label = w.labels[i];
    for (int g = 0; g < kAxisGroups; ++g)
        w.axes.style[g].value_format = w.format_on[g] ? uint8_t(w.value_format[g] & 0xFF) : 0;
    for (int t = 0; t < kNumericScales; ++t)
        if (w.parent_tables[t]) *w.parent_tables[t] = w.tables[t];
    if (w.parent_axes) *w.parent_axes = w.axes;
    w.context.common_graph_type = w.global_type;
    *w.parent = w.context;
}

void copy_back_at_exit() { copy_back(work()); }

}  // namespace

LayoutWork& work() {
    static LayoutWork w;
    return w;
}

int plot_slots() { return std::clamp<int>(work().context.plot_count, 0, modlib::kPlotCount); }

PlotRecord* graph_plot(int slot) {
    if (slot < 0 || slot >= plot_slots()) return nullptr;
    return host::resolve_as<PlotRecord>(work().context.plots[slot]);
}

void copy_in(GraphContext& parent) {
    LayoutWork& w = work();
    w.parent = &parent;
    w.context = parent;
    w.start_state = w.context.state;
    w.copied_in = true;
    std::atexit(copy_back_at_exit);
    copy_titles_in(w);
    copy_labels_in(w);
    copy_axes_in(w);
    derive_switches(w);
    load_columns();
    rescale_after_data();
}

void finish() {
    work().context.rescaled = 1;
    copy_back(work());
    std::exit(0);
}

void fail(int16_t code) {
    work().context.error_code = code;
    copy_back(work());
    std::exit(1);
}

void fail_with_state(uint8_t state, int16_t code) {
    work().context.state = state;
    fail(code);
}

}  // namespace graph_lay

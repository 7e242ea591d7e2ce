// The start values of the graph driver's graph.
#include "graph/view/driver_image.h"

#include <cstdio>
#include <cstring>

#include "host/arena.h"
#include "modlib/core/graph/graph_file.h"

namespace graph_view {
namespace {

using host::far_address_of;

constexpr uint8_t kColours[modlib::kColourEntries] = {0x70, 0x79, 0x74, 0x7F, 0x17, 0x07, 0x07};
constexpr float kHundred = 100.0f;

void put_real(GraphContext& c, int at, float value) {
    std::memcpy(reinterpret_cast<uint8_t*>(&c) + at, &value, sizeof value);
}

void link_records(DriverImage& d) {
    GraphContext& c = d.context;
    for (int t = 0; t < modlib::kTitleCount; ++t) c.titles[t] = far_address_of(&d.titles[t]);
    c.graph_name = far_address_of(d.graph_name);
    c.colours = far_address_of(&d.colours);
    c.output_options = far_address_of(&d.options);
    c.environment = far_address_of(&d.environment);
    c.critical_error_state = far_address_of(&d.critical_error);
    c.axes = far_address_of(&d.axes);
    for (int i = 0; i < modlib::kLabelCount; ++i) c.labels[i] = far_address_of(&d.labels[i]);
    for (int i = 0; i < modlib::kMarkCount; ++i) c.marks[i] = far_address_of(&d.marks[i]);
    for (int i = 0; i < modlib::kPlotSlots; ++i) c.plots[i] = far_address_of(&d.plots[i]);
    // The scale-value tables: left Y, lower X, right Y, lower X again; the fourth twice.
    const int order[6] = {0, 1, 2, 1, 3, 3};
    for (int k = 0; k < 4; ++k) d.axes.tables[k] = far_address_of(&d.tables[order[k]]);
    for (int k = 0; k < 2; ++k) d.axes.driver_tables[k] = far_address_of(&d.tables[order[4 + k]]);
    modlib::EnvironmentStrings& s = d.strings;
    d.environment.strings[0] = far_address_of(s.orientation);
    d.environment.strings[1] = far_address_of(s.metaoutput);
    for (int k = 0; k < 3; ++k) d.environment.strings[2 + k] = far_address_of(s.free_slot[k]);
}

// A new graph takes its look from the default style: every style byte starts unset, so that
// "config.gra" fills it (zeros would be set values: black on black, axes without values).
// The values a style does not carry give the left and lower axes their numbers and ticks.
void set_new_graph_style(DriverImage& d) {
    modlib::mark_style_unset(d.context);
    for (int axis : {modlib::kLeftY, modlib::kLowerX}) {
        modlib::AxisStyle& style = d.axes.style[axis];
        style.scale_values = modlib::kValuesNumeric;
        style.major_ticks = modlib::kTicksOutside;
        style.minor_ticks = modlib::kTicksOutside;
    }
}

void set_start_values(DriverImage& d) {
    set_new_graph_style(d);
    GraphContext& c = d.context;
    c.kind = modlib::kGraphKind;
    put_real(c, 12, kHundred);
    put_real(c, 16, kHundred);
    c.border_colour = 1;
    c.caught_label = modlib::kNoPick;
    c.caught_mark = modlib::kNoPick;
    c.plot_count = modlib::kPlotCount;
    const uint8_t style[4] = {0, 0, 6, 4};
    std::memcpy(c.style130, style, 2);
    c.figures_colour = style[2];
    c.figures_size = style[3];
    c.general_field = 39;
    c.data_field = 82;
    for (int i = 0; i < 3; ++i) c.shown_plots[i] = uint8_t(i);
    // A blank name: the utility makes a new graph of it.
    d.graph_name[0] = ' ';
    std::memcpy(d.colours.attributes, kColours, sizeof kColours);
    std::snprintf(d.strings.orientation, sizeof d.strings.orientation, "ORIENTATION=portrait ");
    std::snprintf(d.strings.metaoutput, sizeof d.strings.metaoutput, "METAOUTPUT=%-22s", "metafile.cgm");
    for (auto& table : d.tables)
        for (int k = 0; k < modlib::kScaleSlots; ++k) table.values[k] = modlib::missing_real();
}

}  // namespace

DriverImage* place_driver_image() {
    auto* d = host::place_record<DriverImage>();
    if (!d) return nullptr;
    link_records(*d);
    set_start_values(*d);
    return d;
}

}  // namespace graph_view

// The module's static graph description and its placement in the data segment.
#include "modlib/core/graph/graph_store.h"

#include <cstring>

#include "host/arena.h"
#include "modlib/core/graph/graph_file.h"

namespace modlib {
namespace {

GraphStore* g_store = nullptr;

void fill_environment_strings(EnvironmentStrings& s) {
    std::memcpy(s.orientation, "ORIENTATION=portrait ", sizeof s.orientation);
    std::memset(s.metaoutput, ' ', sizeof s.metaoutput);
    std::memcpy(s.metaoutput, "METAOUTPUT=meta0000.cgm", 23);
    s.metaoutput[sizeof s.metaoutput - 1] = '\0';
    for (auto& slot : s.free_slot) {
        std::memset(slot, ' ', sizeof slot);
        slot[0] = '\0';
        slot[sizeof slot - 1] = '\0';
    }
}

}  // namespace

bool place_graph_store() {
    if (g_store) return true;
    auto* store = host::place_record<GraphStore>();
    if (!store) return false;
    fill_environment_strings(store->environment_strings);
    EnvironmentTable& table = store->environment;
    table.strings[0] = host::far_address_of(store->environment_strings.orientation);
    table.strings[1] = host::far_address_of(store->environment_strings.metaoutput);
    for (int i = 0; i < 3; ++i)
        table.strings[2 + i] = host::far_address_of(store->environment_strings.free_slot[i]);
    table.strings[5] = FarAddress{};
    // The records a chart's style lives in start unset, so that the style file fills what
    // the builders leave open the first time the graph programs see a chart of this run
    // (a zero would be a set colour: black).
    GraphContext& context = store->context;
    for (int i = 0; i < kTitleCount; ++i) context.titles[i] = host::far_address_of(&store->titles[i]);
    context.axes = host::far_address_of(&store->axes);
    for (int p = 0; p < kPlotCount; ++p) context.plots[p] = host::far_address_of(&store->plots[p]);
    mark_style_unset(context);
    // The builders link the records as they describe a chart.
    for (FarAddress& at : context.titles) at = FarAddress{};
    context.axes = FarAddress{};
    for (FarAddress& at : context.plots) at = FarAddress{};
    g_store = store;
    return true;
}

GraphStore* graph_store() {
    if (!g_store) place_graph_store();
    return g_store;
}

}  // namespace modlib

// Shared by the drawing tests: a chart in the module's graph store with nothing drawn but
// what a test asks for, plots with their points, and the kit's call record of a picture.
//
// The display's numbers the tests work with (worked out from the kit's information words:
// 640 by 480 pixels, largest coordinates 32640 both ways, line widths 51-408, marker
// heights 340-2176, and its text cells):
//   x pixel 51, y pixel 68; units per point A = 32640 / 720.
//   line widths by index: 51 81 111 141 172 212 252 292 332 413
//   marker heights: 340 544 749 953 1158 1362 1567 1771 1976 2180
//   text sizes 0-6: cell 408 by 1088 (8 by 16 pixels), character height 680;
//   size 7: 612 by 1632; size 8: 867 by 2312; size 9: 1224 by 3264.
//   legend symbol 1632 by 1088.
#pragma once

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "graph/draw/device.h"
#include "host/arena.h"
#include "host/environment.h"
#include "modlib/core/graph/graph_builders.h"
#include "modlib/core/graph/graph_context.h"
#include "modlib/core/graph/graph_store.h"
#include "tests/host/temp_folder.h"

namespace draw_test {

using modlib::GraphContext;
using modlib::GraphPoint;
using modlib::GraphStore;
using modlib::PlotRecord;

struct Range {
    float minimum, maximum, step;
};

// A chart of the store: titles empty, no axis lines, ticks, values, grid or legend, every
// plot slot linked and not in use, background 0, output options origin 0 % and size 100 %.
inline GraphStore& bare_chart(Range x, Range y) {
    GraphStore& s = *modlib::graph_store();
    GraphContext& c = s.context;
    modlib::init_graph_context(c, 3);
    c.background_colour = 0;
    c.border_on = 0;
    c.plot_count = modlib::kPlotCount;
    for (int i = 0; i < modlib::kTitleCount; ++i) {
        s.titles[i] = modlib::TitleRecord{};
        s.titles[i].colour = 1;
        c.titles[i] = host::far_address_of(&s.titles[i]);
    }
    std::memset(static_cast<void*>(&s.axes), 0, sizeof s.axes);
    for (int j = 0; j < 3; ++j) {
        modlib::empty_scale_table(s.tables[j]);
        s.axes.tables[j] = host::far_address_of(&s.tables[j]);
    }
    s.axes.tables[modlib::kTopX] = s.axes.tables[modlib::kLowerX];
    for (auto& style : s.axes.style) style.colour = 1, style.values_colour = 1;
    s.axes.scaling[modlib::kLeftY] = {0, modlib::kManual0, y.minimum, y.maximum, y.step};
    s.axes.scaling[modlib::kRightY] = s.axes.scaling[modlib::kLeftY];
    s.axes.scaling[modlib::kLowerX] = {0, modlib::kManual0, x.minimum, x.maximum, x.step};
    c.axes = host::far_address_of(&s.axes);
    for (int i = 0; i < modlib::kPlotCount; ++i) {
        s.plots[i] = PlotRecord{};
        s.plots[i].graph_type = modlib::kPlotNotInUse;
        c.plots[i] = host::far_address_of(&s.plots[i]);
    }
    s.output_options = {1, 0xFF, 0.0f, 0.0f, 100.0f, 100.0f};
    return s;
}

// Plot slot `slot` (0-9) of the type with its points (at most 10, the static block's), drawn
// in colour 1 with line and marker style 0 and size 0 and no fill.
inline PlotRecord& add_plot(GraphStore& s, int slot, modlib::GraphType type,
                            const std::vector<GraphPoint>& points) {
    modlib::init_plot_record(slot + 1);
    PlotRecord& p = s.plots[slot];
    p.graph_type = type;
    p.supplied_points = int16_t(points.size());
    p.marker = 6;  // none
    p.marker_colour = p.line_colour = p.fill_colour = 1;
    p.fit_colour = p.line2_colour = p.figures_colour = 1;
    p.fill_pattern = 1;
    modlib::GraphPoint* block = modlib::block_points(&s.point_blocks[slot].head);
    for (size_t i = 0; i < points.size() && i < size_t(modlib::kStaticPoints); ++i) block[i] = points[i];
    return p;
}

// Gives the plot a chain of one block with these points (any number), from the arena.
inline void give_points(PlotRecord& p, const std::vector<GraphPoint>& points) {
    const size_t bytes = sizeof(modlib::PointBlock) + points.size() * sizeof(GraphPoint);
    auto* block = static_cast<modlib::PointBlock*>(host::place_in_data_segment(bytes));
    *block = modlib::PointBlock{{}, int16_t(points.size()), int16_t(points.size())};
    std::memcpy(static_cast<void*>(modlib::block_points(block)), points.data(),
                points.size() * sizeof(GraphPoint));
    p.first_block = host::far_address_of(block);
    p.stored_points = p.defined_points = p.supplied_points = int16_t(points.size());
}

inline void set_title(GraphStore& s, int i, const char* text, int size = 0) {
    std::strncpy(s.titles[i].text, text, sizeof s.titles[i].text - 1);
    s.titles[i].size = uint8_t(size);
}

// The kit's calls while a test runs: QRX_GFX_RECORD names a file in a fresh folder.
class Recording {
public:
    Recording() {
        path_ = folder_.path() + "/calls.txt";
        host::env_set("QRX_GFX_RECORD", path_.c_str());
    }
    // The device a test drew on is closed, so that the next test opens it anew.
    ~Recording() {
        graph_draw::close_device();
        host::env_remove("QRX_GFX_RECORD");
    }

    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        std::ifstream in(path_);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    // The lines after the first that starts with `from` (after `skip` earlier such lines),
    // up to the next that starts with `to` (not included).
    std::vector<std::string> between(const std::string& from, const std::string& to,
                                     int skip = 0) const {
        std::vector<std::string> all = lines(), out;
        size_t i = 0;
        for (int seen = -1; i < all.size(); ++i)
            if (all[i].rfind(from, 0) == 0 && ++seen == skip) break;
        for (++i; i < all.size() && all[i].rfind(to, 0) != 0; ++i) out.push_back(all[i]);
        return out;
    }
    // The lines that start with `prefix`.
    std::vector<std::string> starting(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& line : lines())
            if (line.rfind(prefix, 0) == 0) out.push_back(line);
        return out;
    }

private:
    testing_support::TempFolder folder_;
    std::string path_;
};

}  // namespace draw_test

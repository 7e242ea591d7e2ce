// A parent for the viewer's tests: builds a chart in its graph store as a module does, sets
// the environment strings as the modules' route does before qrg_see runs, starts qrg_see
// with the context's "%x:%x" address, and prints what came back.
//
//   see_parent STATE [auto=N] [label=TEXT] [caught=I] [mark] [mono] [name=NAME]
//              [meta=NAME] [points=N] [spline] [exp] [bare] [crowded] [badcolour]
//              [width=PERCENT] [argument=TEXT|none] [save]
// save: the chart is written as the graph file named by name= instead, and nothing run.
// bare: no titles, values, axis lines or legend (the plot area of the drawing tests);
// crowded: titles and values that leave no room; badcolour: a title in colour 40;
// exp: an exponential fit that overflows; points=N: the line's first N points, beyond 10
// from a chain of its own.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/arena.h"
#include "host/environment.h"
#include "host/far_address.h"
#include "host/programs.h"
#include "modlib/core/graph/graph_builders.h"
#include "modlib/core/graph/graph_context.h"
#include "modlib/core/graph/graph_file.h"
#include "modlib/core/graph/graph_store.h"
#include "tests/graph/draw/draw_support.h"

namespace {

using modlib::GraphStore;

struct Options {
    int state = 1;
    int automatic = 0;
    std::string label, name = "chart.qrg", meta, argument;
    int caught = 255, points = 4;
    float width = 100;
    bool mark = false, mono = false, spline = false, exp = false, bare = false, crowded = false,
         bad_colour = false, save = false;
};

Options parse(int argc, char** argv) {
    Options o;
    o.state = argc > 1 ? std::atoi(argv[1]) : 1;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](const char* key) { return a.substr(std::strlen(key)); };
        if (a.rfind("auto=", 0) == 0) o.automatic = std::atoi(value("auto=").c_str());
        else if (a.rfind("label=", 0) == 0) o.label = value("label=");
        else if (a.rfind("caught=", 0) == 0) o.caught = std::atoi(value("caught=").c_str());
        else if (a.rfind("name=", 0) == 0) o.name = value("name=");
        else if (a.rfind("meta=", 0) == 0) o.meta = value("meta=");
        else if (a.rfind("points=", 0) == 0) o.points = std::atoi(value("points=").c_str());
        else if (a.rfind("width=", 0) == 0) o.width = float(std::atof(value("width=").c_str()));
        else if (a.rfind("argument=", 0) == 0) o.argument = value("argument=");
        else if (a == "mark") o.mark = true;
        else if (a == "mono") o.mono = true;
        else if (a == "spline") o.spline = true;
        else if (a == "exp") o.exp = true;
        else if (a == "bare") o.bare = true;
        else if (a == "crowded") o.crowded = true;
        else if (a == "badcolour") o.bad_colour = true;
        else if (a == "save") o.save = true;
    }
    return o;
}

uint8_t* colour_table() {
    static uint8_t* table = static_cast<uint8_t*>(host::place_in_data_segment(8));
    const uint8_t attributes[8] = {0x17, 0x1E, 0x1F, 0x13, 0x70, 0x30, 0x07, 0};
    std::memcpy(table, attributes, 8);
    return table;
}

// The line's points: the first of ten in its own block, or N from a block of their own.
void give_line_points(GraphStore& s, const Options& o) {
    modlib::PlotRecord& line = s.plots[0];
    const modlib::GraphPoint points[10] = {{1, 10}, {3, 50}, {5, 30}, {8, 70}, {9, 60},
                                           {2, 20}, {4, 40}, {6, 50}, {7, 35}, {0.5f, 5}};
    line.supplied_points = int16_t(o.points);
    if (o.points <= 10) {
        for (int i = 0; i < o.points; ++i) modlib::block_points(&s.point_blocks[0].head)[i] = points[i];
        return;
    }
    std::vector<modlib::GraphPoint> chain;
    for (int i = 0; i < o.points; ++i) chain.push_back({float(i) * 10 / float(o.points), float(40 + i % 10)});
    draw_test::give_points(line, chain);
}

// What a test asks to go wrong.
void spoil_chart(GraphStore& s, const Options& o) {
    if (o.crowded) {
        for (auto& t : s.titles) {
            std::strcpy(t.text, "Crowded");
            t.size = 9;
        }
        s.axes.style[modlib::kLowerX].value_format = 255;
        s.axes.scaling[modlib::kLowerX].step = 0.5f;
    }
    if (o.bad_colour) s.titles[0].colour = 40;
    if (o.exp) {
        s.axes.scaling[modlib::kLowerX] = {0, modlib::kManual0, 0, 1000, 200};
        modlib::block_points(&s.point_blocks[0].head)[0] = {1, 1};
        modlib::block_points(&s.point_blocks[0].head)[1] = {2, 50};
        s.plots[0].supplied_points = 2;
        s.plots[0].fitted_function = 3;
    }
}

void strip_chart(GraphStore& s) {
    for (auto& t : s.titles) t.text[0] = '\0';
    for (auto& style : s.axes.style) style.drawn = 0, style.scale_values = 0, style.major_ticks = 0,
                                     style.minor_ticks = 0;
    s.axes.grid_lines = 0;
    s.plots[0].legend1[0] = '\0';
}

// X 0-10 in steps of 2, Y 0-80 in steps of 20; a line, bars, a title and a legend.
void build_chart(GraphStore& s, const Options& o) {
    static char lines[3][62];  // 62 characters each, as the modules keep them
    std::memset(lines, ' ', sizeof lines);
    std::memcpy(lines[0], "Viewer chart", 12);
    modlib::GraphDescriptionTexts texts{{lines[0], lines[1], lines[2]}, "Yield", 5, "Run", 3};
    modlib::init_graph_description(texts, host::far_address_of(colour_table()));
    modlib::init_graph_context(s.context, o.mono ? 7 : 3);
    modlib::GraphContext& c = s.context;
    c.state = uint8_t(o.state);
    c.plot_count = modlib::kPlotCount;
    for (auto& t : s.titles) t.colour = 1;
    s.axes.scaling[modlib::kLeftY] = {0, modlib::kManual0, 0, 80, 20};
    s.axes.scaling[modlib::kRightY] = s.axes.scaling[modlib::kLeftY];
    s.axes.scaling[modlib::kLowerX] = {0, modlib::kManual0, 0, 10, 2};
    for (auto& style : s.axes.style) style.drawn = 1, style.colour = 1, style.values_colour = 1;
    for (int i = 0; i < modlib::kPlotCount; ++i) {
        modlib::init_plot_record(i + 1);
        s.plots[i].graph_type = modlib::kPlotNotInUse;
    }
    modlib::PlotRecord& line = s.plots[0];
    line.graph_type = modlib::kLine;
    line.line_colour = 10;
    line.marker = 6;
    std::strcpy(line.legend1, "Line");
    give_line_points(s, o);
    if (o.spline) {
        line.fitted_function = 4;
        line.fit_colour = 12;
    }
    modlib::PlotRecord& bars = s.plots[1];
    modlib::block_points(&s.point_blocks[1].head)[0] = {2, 40};
    modlib::block_points(&s.point_blocks[1].head)[1] = {6, 60};
    bars.graph_type = modlib::kBarX;
    bars.supplied_points = 2;
    bars.drawn_as = 1;
    bars.bar_width = 1;
    bars.fill_pattern = 1;
    bars.fill_colour = 2;
    bars.line_colour = 2;
    c.auto_output = int16_t(o.automatic);
    c.caught_label = uint8_t(o.caught);
    std::snprintf(s.graph_name, sizeof s.graph_name, "%s", o.name.c_str());
    s.output_options = {0, 0xFF, 0, 0, o.width, 100};
    if (!o.label.empty()) {
        modlib::GraphLabel& l = s.labels[0];
        l = modlib::GraphLabel{};
        std::snprintf(l.text, sizeof l.text, "%s", o.label.c_str());
        l.data_x = 5;
        l.data_y = 40;
        l.colour = 1;
        c.label_count = 1;
    }
    if (o.mark) {
        modlib::GraphMark& m = s.marks[0];
        m = modlib::GraphMark{};
        m.kind = 1;
        m.start_x = 3, m.start_y = 50, m.end_x = 4, m.end_y = 50;
        m.style39 = 1;
        c.mark_count = 1;
    }
    // What the builders left open comes from the default style, as the utility's first run
    // on a chart merges it before the viewer sees the chart.
    modlib::write_default_graph_config();
    modlib::load_graph_config("config.gra", c);
    if (o.bare) strip_chart(s);
    spoil_chart(s, o);
}

// As the modules' route does before qrg_see: "METAOUTPUT=" into the environment.
void export_metafile_string(GraphStore& s, const Options& o) {
    char* string = s.environment_strings.metaoutput;
    if (!o.meta.empty()) {
        std::memset(string + modlib::kMetaNameAt, 0, sizeof s.environment_strings.metaoutput - modlib::kMetaNameAt);
        std::memcpy(string + modlib::kMetaNameAt, o.meta.data(), std::min<size_t>(o.meta.size(), 22));
    }
    std::string text(string, strnlen(string, sizeof s.environment_strings.metaoutput));
    while (!text.empty() && text.back() == ' ') text.pop_back();
    host::env_put(text.c_str());
}

void report(const GraphStore& s, const host::ProgramResult& r) {
    const modlib::GraphContext& c = s.context;
    std::printf("exit %d\nstate %d\nerror %d\n", r.exited_with(0) ? 0 : r.exit_code, c.state, c.error_code);
    std::printf("auto %d\ncaught %d\npresent %d\nname %s\n", c.auto_output, c.caught_label,
                c.graph_present, s.graph_name);
    std::printf("labels %d\n", c.label_count);
    for (int i = 0; i < c.label_count && i < modlib::kLabelCount; ++i) {
        const modlib::GraphLabel& l = s.labels[i];
        std::printf("label %d kind %d text \"%s\" data %.3g %.3g page %d %d colour %d size %d turn %d align %d\n",
                    i, l.kind, l.text, double(l.data_x), double(l.data_y), l.x, l.y, l.colour, l.size,
                    l.position, l.align_horizontal);
    }
    std::printf("marks %d\n", c.mark_count);
    for (int i = 0; i < c.mark_count && i < modlib::kMarkCount; ++i) {
        const modlib::GraphMark& m = s.marks[i];
        std::printf("mark %d kind %d tip %.3g %.3g tail %.3g %.3g colour %d size %d\n", i, m.kind,
                    double(m.start_x), double(m.start_y), double(m.end_x), double(m.end_y), m.style39,
                    m.style40);
    }
    std::printf("meta %s\n", s.environment_strings.metaoutput + modlib::kMetaNameAt);
}

}  // namespace

int main(int argc, char** argv) {
    const Options o = parse(argc, argv);
    GraphStore& s = *modlib::graph_store();
    build_chart(s, o);
    if (o.save) {
        const int rc = modlib::write_graph_file(s.context);
        std::printf("saved %d\n", rc);
        return rc == 0 ? 0 : 1;
    }
    export_metafile_string(s, o);
    host::env_put("ORIENTATION=landscape");
    std::string path;
    if (!host::find_program("qrg_see.exe", path)) {
        std::printf("qrg_see not found\n");
        return 2;
    }
    const std::string argument = o.argument.empty() ? host::format_far_address(host::far_address_of(&s.context))
                                                   : o.argument;
    std::vector<std::string> args = {path};
    if (argument != "none") args.push_back(argument);
    const host::ProgramResult r = host::run_program(path, args);
    report(s, r);
    return 0;
}

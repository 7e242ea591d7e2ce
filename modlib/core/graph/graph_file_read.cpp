// The graph file reader. The whole file is read and checked first: the kind of graph it
// holds, every count against its limit, every text against its field, every real that
// places something on the page (an infinite one cannot be placed), every part against the
// end of the file, and the memory it needs against the point buffer. Only then does it go
// into the context's records; the addresses in the file's records are never used: chains,
// extra records and the plots' optional records are made anew in the point buffer.
#include <algorithm>
#include <cstring>
#include <vector>

#include "modlib/core/dos/whole_file.h"
#include "modlib/core/graph/graph_file.h"
#include "modlib/core/graph/graph_file_layout.h"
#include "modlib/core/graph/point_buffer.h"

namespace modlib {
namespace {

constexpr uint32_t kLargestGraphFile = 256u * 1024u;  // beyond any file a point buffer takes

// A part of the file; no bytes when it is absent.
struct Part {
    // Points into the vector that holds the whole file, not at a copy, so a part is usable only as
    // long as that vector lives and is not resized.
    const uint8_t* bytes = nullptr;
    uint32_t size = 0;
};

// The points and the optional parts still lie in the file's bytes; only the plot record itself is
// a copy, because read_plot changes two of its fields.
struct StagedPlot {
    PlotRecord record;  // as read; its addresses are the writer's
    Part points, second_chain, work_record, work_record_2, extra_data, extra_text;
};

// Everything the checks need before the context is touched. The pointers borrow from the file's
// bytes, so callers keep the vector alive next to this struct. Start each read with a fresh one:
// parts absent from the file are not cleared, they just keep their empty defaults.
struct StagedGraph {
    const uint8_t* general = nullptr;
    const uint8_t* titles = nullptr;
    const uint8_t* options = nullptr;
    const uint8_t* counts = nullptr;     // context bytes 124 to 127
    uint8_t figures = 0;
    const uint8_t* style130 = nullptr;   // context bytes 130 to 133
    uint8_t byte134 = 0, byte135 = 0, byte156 = 0;
    int16_t extra_count = 0;
    Part extra_records;
    const uint8_t* axes = nullptr;
    const uint8_t* tables = nullptr;
    const uint8_t* labels = nullptr;
    const uint8_t* marks = nullptr;
    int plot_count = 0, label_count = 0, mark_count = 0;
    StagedPlot plots[kPlotCount];
};

// The file's bytes in order; a take past the end is a short file.
struct In {
    // `at` never passes the size of the bytes, so the subtraction in take cannot wrap. With 10
    // bytes and `at` 8, take(3) compares 3 with 2, returns null and leaves `at` at 8.
    const std::vector<uint8_t>& bytes;
    size_t at = 0;
    const uint8_t* take(size_t n) {
        if (n > bytes.size() - at) return nullptr;
        const uint8_t* p = bytes.data() + at;
        at += n;
        return p;
    }
    bool byte(uint8_t& b) {
        const uint8_t* p = take(1);
        if (p) b = *p;
        return p != nullptr;
    }
    // A part of no bytes succeeds whatever pointer take returns. After a failure the size is
    // already set while the pointer is null, so the caller has to give up the read.
    bool part(Part& p, uint32_t n) {
        p.size = n;
        p.bytes = take(n);
        return n == 0 || p.bytes != nullptr;
    }
};

template <class Record>
Record record_at(const uint8_t* bytes, int index = 0) {
    // Copies the bytes out instead of casting the pointer, so a record may start at any offset in
    // the file. The index counts whole records, not bytes.
    Record r;
    std::memcpy(static_cast<void*>(&r), bytes + size_t(index) * sizeof(Record), sizeof r);
    return r;
}

template <class Record>
bool all_texts_end(const uint8_t* bytes, int count) {
    for (int i = 0; i < count; ++i)
        if (!texts_end(record_at<Record>(bytes, i))) return false;
    return true;
}


// An absent part has size 0, so the loop does not run and the part passes; read_plot relies on
// this for a second chain that is not there.
bool points_placeable(const Part& points) {
    for (uint32_t at = 0; at + sizeof(GraphPoint) <= points.size; at += sizeof(GraphPoint)) {
        const auto p = record_at<GraphPoint>(points.bytes + at);
        if (!placeable({p.x, p.y})) return false;
    }
    return true;
}

// All four axes are checked in both scaling groups whether or not they are drawn, so one bad real
// in an unused axis refuses the file.
bool axes_placeable(const AxesRecord& a) {
    for (const AxisScaling& s : a.scaling)
        if (!placeable({s.minimum, s.maximum, s.step})) return false;
    for (const AxisScaling& s : a.further)
        if (!placeable({s.minimum, s.maximum, s.step})) return false;
    for (const ReferenceLine& r : a.reference)
        if (!placeable(r.value)) return false;
    return true;
}

bool tables_placeable(const uint8_t* tables) {
    for (int t = 0; t < kScaleTablesInFile; ++t)
        for (float v : record_at<ScaleValueTable>(tables, t).values)
            if (!placeable(v)) return false;
    return true;
}

bool labels_placeable(const uint8_t* labels, int count) {
    for (int i = 0; i < count; ++i) {
        const auto l = record_at<GraphLabel>(labels, i);
        if (!placeable({l.data_x, l.data_y})) return false;
    }
    return true;
}

bool marks_placeable(const uint8_t* marks, int count) {
    for (int i = 0; i < count; ++i) {
        const auto m = record_at<GraphMark>(marks, i);
        if (!placeable({m.start_x, m.start_y, m.end_x, m.end_y})) return false;
    }
    return true;
}


// A present-or-absent marker; 604 for any other byte.
int read_marker(In& in, bool& present) {
    uint8_t marker = 0;
    if (!in.byte(marker)) return kGraphFileShort;
    if (marker != kPartPresent && marker != kPartAbsent) return kGraphFileInvalid;
    present = marker == kPartPresent;
    return 0;
}

// Leaves the part empty when the marker says absent. From then on size 0 is the only sign of
// absence: the size sums and the copying test it and not the marker.
int read_optional(In& in, Part& part, uint32_t bytes) {
    bool present = false;
    if (int rc = read_marker(in, present)) return rc;
    if (present && !in.part(part, bytes)) return kGraphFileShort;
    return 0;
}

// Takes the parts in the order in which the writer's put_plot puts them; a change to one needs the
// same change to the other.
int read_plot(In& in, StagedPlot& plot) {
    const uint8_t* raw = in.take(sizeof(PlotRecord));
    if (!raw) return kGraphFileShort;
    plot.record = record_at<PlotRecord>(raw);
    const PlotRecord& r = plot.record;
    // The counts are tested for a negative value before stored_points is turned into an unsigned
    // byte count, where -1 would become a huge size.
    if (r.stored_points < 0 || r.supplied_points < 0 || r.defined_points < 0 || !texts_end(r) ||
        !placeable({r.base_value, r.bar_width}))
        return kGraphFileInvalid;
    // The second chain has no count of its own and is as long as the first: 100 stored points mean
    // 800 bytes for each. The largest count, 32767, gives 262136 bytes, which fits easily.
    const uint32_t point_bytes = uint32_t(r.stored_points) * sizeof(GraphPoint);
    if (!in.part(plot.points, point_bytes)) return kGraphFileShort;
    if (int rc = read_optional(in, plot.second_chain, point_bytes)) return rc;
    if (!points_placeable(plot.points) || !points_placeable(plot.second_chain)) return kGraphFileInvalid;
    if (int rc = read_optional(in, plot.work_record, kWorkRecordBytes)) return rc;
    if (int rc = read_optional(in, plot.work_record_2, kWorkRecordBytes)) return rc;
    uint8_t extra_present = 0, text_length = 0;
    if (!in.byte(extra_present)) return kGraphFileShort;
    // Unlike the markers above, any nonzero byte means present here, and its exact value is kept
    // for the record.
    if (extra_present != 0 && !in.part(plot.extra_data, kExtraDataBytes)) return kGraphFileShort;
    if (!in.byte(text_length)) return kGraphFileShort;
    // The text takes one byte more than its length: a length of 5 takes 6 bytes, and 255 takes
    // 256, which is why the sum is made in 32 bits.
    if (text_length != 0 && !in.part(plot.extra_text, uint32_t(text_length) + 1)) return kGraphFileShort;
    // These two bytes replace the record's own fields, so the loaded record agrees with the parts
    // that were really read.
    plot.record.extra_present = extra_present;
    plot.record.extra_text_length = text_length;
    return 0;
}

int read_head(In& in, uint8_t kind, StagedGraph& g) {
    const uint8_t* magic = in.take(sizeof kGraphFileMagic);
    if (!magic) return kGraphFileShort;
    if (std::memcmp(magic, kGraphFileMagic, sizeof kGraphFileMagic) != 0) return kGraphFileInvalid;
    uint8_t file_kind = 0;
    if (!in.byte(file_kind)) return kGraphFileShort;
    if (file_kind != kind) return kGraphFileWrongKind;
    // The order of the takes is the file's layout, and || stops at the first one that fails, so a
    // later take never runs from a wrong position.
    if (!(g.general = in.take(kGeneralBytes)) || !(g.titles = in.take(kTitleCount * sizeof(TitleRecord))))
        return kGraphFileShort;
    // The context's own kind byte is among the general bytes: a graph of another kind is
    // one that no graph program takes.
    if (g.general[offsetof(GraphContext, kind)] != kind) return kGraphFileInvalid;
    if (!all_texts_end<TitleRecord>(g.titles, kTitleCount)) return kGraphFileInvalid;
    if (!(g.options = in.take(sizeof(OutputOptions))) || !(g.counts = in.take(4))) return kGraphFileShort;
    if (!placeable(record_at<OutputOptions>(g.options))) return kGraphFileInvalid;
    // Three of the four bytes are counts. They must be within their limits before read_graph uses
    // plot_count to index `plots`, which has just kPlotCount entries.
    g.plot_count = g.counts[0];
    g.label_count = g.counts[1];
    g.mark_count = g.counts[2];
    if (g.plot_count > kPlotCount || g.label_count > kLabelCount || g.mark_count > kMarkCount)
        return kGraphFileInvalid;
    if (!in.byte(g.figures) || !(g.style130 = in.take(4)) || !in.byte(g.byte134) ||
        !in.byte(g.byte135) || !in.byte(g.byte156))
        return kGraphFileShort;
    const uint8_t* count = in.take(2);
    if (!count) return kGraphFileShort;
    // Low byte first: 0x2C 0x01 gives 300. 0xFF 0xFF gives -1, which the next test refuses before
    // the count is multiplied as an unsigned number.
    g.extra_count = int16_t(count[0] | count[1] << 8);
    if (g.extra_count < 0) return kGraphFileInvalid;
    if (!in.part(g.extra_records, uint32_t(g.extra_count) * kExtraRecordBytes)) return kGraphFileShort;
    return 0;
}

int read_records(In& in, StagedGraph& g) {
    if (!(g.axes = in.take(sizeof(AxesRecord))) ||
        !(g.tables = in.take(kScaleTablesInFile * sizeof(ScaleValueTable))))
        return kGraphFileShort;
    if (!all_texts_end<ScaleValueTable>(g.tables, kScaleTablesInFile) ||
        !axes_placeable(record_at<AxesRecord>(g.axes)) || !tables_placeable(g.tables))
        return kGraphFileInvalid;
    // With no labels this is take(0), which still returns a non-null pointer because the head has
    // been read from the same vector; an empty group is therefore not mistaken for a short file.
    // The marks below work the same way.
    if (!(g.labels = in.take(size_t(g.label_count) * sizeof(GraphLabel)))) return kGraphFileShort;
    if (!all_texts_end<GraphLabel>(g.labels, g.label_count) || !labels_placeable(g.labels, g.label_count))
        return kGraphFileInvalid;
    if (!(g.marks = in.take(size_t(g.mark_count) * sizeof(GraphMark)))) return kGraphFileShort;
    if (!marks_placeable(g.marks, g.mark_count)) return kGraphFileInvalid;
    return 0;
}

// Each step starts where the one before stopped, and the head must come first because it supplies
// the counts for labels, marks and plots. The end mark has to follow the last plot directly, which
// catches parts that do not add up.
int read_graph(const std::vector<uint8_t>& bytes, uint8_t kind, StagedGraph& g) {
    In in{bytes};
    if (int rc = read_head(in, kind, g)) return rc;
    if (int rc = read_records(in, g)) return rc;
    for (int i = 0; i < g.plot_count; ++i)
        if (int rc = read_plot(in, g.plots[i])) return rc;
    uint8_t end = 0;
    if (!in.byte(end)) return kGraphFileShort;
    return end == kFileEnd ? 0 : kGraphFileInvalid;
}

// The vector belongs to the caller because the staged graph points into it after this returns.
int stage_graph_file(const char* name, const GraphContext& context, StagedGraph& g,
                     std::vector<uint8_t>& bytes) {
    if (int rc = read_graph_file_bytes(name, bytes, kLargestGraphFile)) return rc;
    return read_graph(bytes, context.kind, g);
}

// The bytes of a part taken from the point buffer: the size of a chain's one block, or the
// part's own size.
uint32_t chain_bytes(const Part& points) {
    // 50 points take 8 + 400 = 408 bytes. No points take nothing, not even a block head, to match
    // make_chain.
    return points.size == 0 ? 0 : uint32_t(sizeof(PointBlock)) + points.size;
}
uint32_t plot_bytes(const StagedPlot& p) {
    return chain_bytes(p.points) + chain_bytes(p.second_chain) + p.work_record.size +
           p.work_record_2.size + p.extra_data.size + p.extra_text.size;
}

// True when the load makes the graph an output options record of its own: the context has
// none, or its one lies in the point buffer, which the load starts afresh.
bool needs_options_record(const GraphContext& context) {
    return !host::resolve_as<OutputOptions>(context.output_options) ||
           in_point_buffer(context, context.output_options);
}

// Has to add up exactly what put_graph takes from the buffer, since the takes there are not
// checked. A graph with no extra records, a new options record and one plot of 100 points with no
// optional parts needs 18 + 808 = 826 bytes.
uint32_t load_bytes(const StagedGraph& g, const GraphContext& context) {
    uint32_t need = g.extra_records.size;
    if (needs_options_record(context)) need += sizeof(OutputOptions);
    for (int i = 0; i < g.plot_count; ++i) need += plot_bytes(g.plots[i]);
    return need;
}

// True when the context has every record that the file's parts go into.
bool has_records(const GraphContext& context, const StagedGraph& g) {
    for (const FarAddress& title : context.titles)
        if (!host::resolve_as<TitleRecord>(title)) return false;
    auto* axes = host::resolve_as<AxesRecord>(context.axes);
    if (!axes) return false;
    // Only the first three tables are required; put_tables does not write the axes record's
    // fourth, and it skips the driver's table when that does not resolve.
    for (int t = 0; t < 3; ++t)
        if (!host::resolve_as<ScaleValueTable>(axes->tables[t])) return false;
    for (int i = 0; i < g.label_count; ++i)
        if (!host::resolve_as<GraphLabel>(context.labels[i])) return false;
    for (int i = 0; i < g.mark_count; ++i)
        if (!host::resolve_as<GraphMark>(context.marks[i])) return false;
    for (int i = 0; i < g.plot_count; ++i)
        if (!host::resolve_as<PlotRecord>(context.plots[i])) return false;
    return true;
}

// A copy of the part in the point buffer (room checked beforehand); null when absent.
FarAddress copy_part(GraphContext& context, const Part& part) {
    if (part.size == 0) return FarAddress{};
    FarAddress at = take_point_buffer(context, part.size);
    std::memcpy(host::resolve(at, part.size), part.bytes, part.size);
    return at;
}

// A chain of one block holding the points; null for no points.
FarAddress make_chain(GraphContext& context, const Part& points) {
    if (points.size == 0) return FarAddress{};
    const uint32_t bytes = chain_bytes(points);
    FarAddress at = take_point_buffer(context, bytes);
    auto* block = static_cast<PointBlock*>(host::resolve(at, bytes));
    // Fits 16 bits because the size came from the record's own 16-bit stored_points: 24 bytes give
    // 3 points. The block is exactly full, with used equal to capacity and no next block.
    const auto count = int16_t(points.size / sizeof(GraphPoint));
    *block = PointBlock{FarAddress{}, count, count};
    std::memcpy(block_points(block), points.bytes, points.size);
    return at;
}

void put_plot(GraphContext& context, const StagedPlot& p, PlotRecord& plot) {
    // Works on a copy in which all six addresses are replaced, so none of the writer's addresses
    // reaches the context's record.
    PlotRecord r = p.record;
    r.first_block = make_chain(context, p.points);
    r.second_chain = make_chain(context, p.second_chain);
    r.work_record = copy_part(context, p.work_record);
    r.work_record_2 = copy_part(context, p.work_record_2);
    r.extra_data = copy_part(context, p.extra_data);
    r.extra_text = copy_part(context, p.extra_text);
    plot = r;
}

// Writes through the addresses in `axes`, so put_graph must have put the context's own ones back
// before calling this.
void put_tables(const StagedGraph& g, AxesRecord& axes) {
    for (int t = 0; t < 3; ++t)
        std::memcpy(host::resolve(axes.tables[t], sizeof(ScaleValueTable)),
                    g.tables + t * sizeof(ScaleValueTable), sizeof(ScaleValueTable));
    // The fourth table goes to the driver's second table when it has one of its own.
    const FarAddress fourth = axes.driver_tables[1];
    auto* table = host::resolve_as<ScaleValueTable>(fourth);
    // If the driver's second table is also one of the three just filled, it is left alone.
    // Otherwise the fourth table, which the writer fills from the left Y axis, could overwrite the
    // values of another axis. Linear addresses are compared because two different far addresses
    // can name the same place.
    for (int t = 0; t < 3; ++t)
        if (host::to_linear(axes.tables[t]) == host::to_linear(fourth)) table = nullptr;
    if (table) std::memcpy(static_cast<void*>(table), g.tables + 3 * sizeof(ScaleValueTable), sizeof *table);
}

void put_head(GraphContext& context, const StagedGraph& g) {
    auto* c = reinterpret_cast<uint8_t*>(&context);
    std::memcpy(c, g.general, kGeneralBytes);
    for (int t = 0; t < kTitleCount; ++t)
        std::memcpy(host::resolve(context.titles[t], sizeof(TitleRecord)),
                    g.titles + t * sizeof(TitleRecord), sizeof(TitleRecord));
    // True here either because the context never had an options record or because put_graph
    // cleared an address that lay in the buffer. A record outside the buffer is kept and
    // overwritten in place.
    if (needs_options_record(context))
        context.output_options = take_point_buffer(context, sizeof(OutputOptions));
    std::memcpy(host::resolve(context.output_options, sizeof(OutputOptions)), g.options, sizeof(OutputOptions));
    std::memcpy(c + offsetof(GraphContext, plot_count), g.counts, 4);
    context.figures = g.figures;
    // The file's four bytes go to three fields: two to style130, the third to the colour and the
    // fourth to the size of the figures.
    std::memcpy(context.style130, g.style130, 2);
    context.figures_colour = g.style130[2];
    context.figures_size = g.style130[3];
    context.common_graph_type = g.byte134;
    context.zero135 = g.byte135;
    context.zero156 = g.byte156;
    context.extra_count = g.extra_count;
    context.extra_records = copy_part(context, g.extra_records);
}

// Nothing here can report a failure, so every check has to be done before the call.
void put_graph(GraphContext& context, const StagedGraph& g) {
    // Must come before the reset: an options address that still pointed into the buffer would
    // share its bytes with whatever is taken next.
    if (needs_options_record(context)) context.output_options = FarAddress{};
    reset_point_buffer(context);
    put_head(context, g);
    auto* axes = host::resolve_as<AxesRecord>(context.axes);
    // The file's axes record is copied whole, which also brings in the writer's table addresses;
    // the context's own are saved here and restored straight after. Only then can put_tables find
    // where to write.
    AxesRecord kept = *axes;
    std::memcpy(static_cast<void*>(axes), g.axes, sizeof *axes);
    std::memcpy(axes->tables, kept.tables, sizeof kept.tables);
    std::memcpy(axes->driver_tables, kept.driver_tables, sizeof kept.driver_tables);
    put_tables(g, *axes);
    for (int i = 0; i < g.label_count; ++i)
        std::memcpy(host::resolve(context.labels[i], sizeof(GraphLabel)), g.labels + i * sizeof(GraphLabel),
                    sizeof(GraphLabel));
    for (int i = 0; i < g.mark_count; ++i)
        std::memcpy(host::resolve(context.marks[i], sizeof(GraphMark)), g.marks + i * sizeof(GraphMark),
                    sizeof(GraphMark));
    for (int i = 0; i < g.plot_count; ++i)
        put_plot(context, g.plots[i], *host::resolve_as<PlotRecord>(context.plots[i]));
    context.rescaled = 0;
}

}  // namespace

int read_graph_file_bytes(const char* name, std::vector<uint8_t>& bytes, uint32_t largest) {
    switch (read_whole_file(name, bytes, largest)) {
        case ReadFileResult::kRead: return 0;
        case ReadFileResult::kCannotOpen: return kGraphFileCannotOpen;
        case ReadFileResult::kReadFailed: break;
    }
    return kGraphFileShort;
}

// Runs the same checks as a load and drops the result. The writer calls it on the finished bytes,
// so a graph that the reader would refuse does not reach the disk.
int check_graph_file_bytes(const std::vector<uint8_t>& bytes, uint8_t kind) {
    StagedGraph g;
    return read_graph(bytes, kind, g);
}

// The context stays as it was on every error return, since put_graph runs only after the file, the
// records and the room have been checked.
int read_graph_file(const char* name, GraphContext& context) {
    std::vector<uint8_t> bytes;
    StagedGraph g;
    if (int rc = stage_graph_file(name, context, g, bytes)) return rc;
    // The load reuses the whole buffer: what earlier loads took is given up.
    if (!has_records(context, g) || load_bytes(g, context) > point_buffer_capacity(context))
        return kGraphFileNoRoom;
    put_graph(context, g);
    return 0;
}

// Brings in only the points and their counts, for plots the context already has; styles, titles
// and axes stay. The whole file must still pass the same checks, its kind included.
int merge_graph_file_data(const char* name, GraphContext& context) {
    std::vector<uint8_t> bytes;
    StagedGraph g;
    if (int rc = stage_graph_file(name, context, g, bytes)) return rc;
    // Plots are matched by position: a file of 4 plots merged into a context of 2 supplies the
    // first 2. kPlotCount also bounds the context's own count, which has not been checked.
    const int plots = std::min<int>({g.plot_count, context.plot_count, kPlotCount});
    uint32_t need = 0;
    // The room for all plots is added up before the first one changes, so the merge happens
    // completely or not at all.
    for (int i = 0; i < plots; ++i) {
        if (!host::resolve_as<PlotRecord>(context.plots[i])) return kGraphFileNoRoom;
        need += chain_bytes(g.plots[i].points);
    }
    // Compared with the free room and not the capacity, because the buffer is not reset here and
    // what is already in it stays in use.
    if (need > point_buffer_free(context)) return kGraphFileNoRoom;
    for (int i = 0; i < plots; ++i) {
        const StagedPlot& p = g.plots[i];
        // A plot without points in the file leaves the context's plot with its present chain and
        // counts.
        if (p.points.size == 0) continue;
        PlotRecord& plot = *host::resolve_as<PlotRecord>(context.plots[i]);
        // The chain and the counts change together: stored_points must equal the points in the
        // chain, or write_graph_file fails for this graph.
        plot.first_block = make_chain(context, p.points);
        plot.supplied_points = p.record.supplied_points;
        plot.stored_points = p.record.stored_points;
        plot.defined_points = p.record.defined_points;
    }
    context.rescaled = 0;
    return 0;
}

}  // namespace modlib

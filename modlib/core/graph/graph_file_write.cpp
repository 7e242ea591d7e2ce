// The graph file writer: the context and its records gathered into one byte sequence, which
// goes to disk whole or not at all.
#include <string>
#include <vector>

#include "modlib/core/dos/whole_file.h"
#include "modlib/core/graph/graph_file.h"
#include "modlib/core/graph/graph_file_layout.h"
#include "modlib/core/graph/point_chain.h"

namespace modlib {
namespace {

const uint8_t* bytes_of(const void* p) { return static_cast<const uint8_t*>(p); }

// The bytes of the graph file, gathered before they go to disk; `failed` once a record is
// missing (what the reader refuses, the reader's own check finds in the bytes).
struct Out {
    std::vector<uint8_t> bytes;
    bool failed = false;
    void put(const void* p, uint32_t n) {
        if (!p) {
            failed = true;
            return;
        }
        bytes.insert(bytes.end(), bytes_of(p), bytes_of(p) + n);
    }
    void byte(uint8_t b) { bytes.push_back(b); }
    template <class Record>
    void record(FarAddress at) {
        put(host::resolve_as<Record>(at), sizeof(Record));
    }
};

// The used points of a chain, block after block; false when the chain is broken or does
// not hold `count` points.
bool put_chain(Out& out, FarAddress first, int32_t count) {
    if (chain_points(first) != count) return false;
    for (FarAddress at = first; !at.is_null();) {
        PointBlock* block = chain_block(at);
        out.put(block_points(block), uint32_t(block->used) * sizeof(GraphPoint));
        at = block->next;
    }
    return true;
}

void put_optional(Out& out, FarAddress address, uint32_t bytes) {
    if (address.is_null()) {
        out.byte(kPartAbsent);
        return;
    }
    out.byte(kPartPresent);
    out.put(host::resolve(address, bytes), bytes);
}

void put_plot(Out& out, const PlotRecord& plot) {
    if (plot.stored_points < 0 || plot.supplied_points < 0 || plot.defined_points < 0 ||
        !put_chain(out, plot.first_block, plot.stored_points)) {
        out.failed = true;
        return;
    }
    if (plot.second_chain.is_null()) {
        out.byte(kPartAbsent);
    } else {
        out.byte(kPartPresent);
        if (!put_chain(out, plot.second_chain, plot.stored_points)) out.failed = true;
    }
    put_optional(out, plot.work_record, kWorkRecordBytes);
    put_optional(out, plot.work_record_2, kWorkRecordBytes);
    out.byte(plot.extra_present);
    if (plot.extra_present != 0) out.put(host::resolve(plot.extra_data, kExtraDataBytes), kExtraDataBytes);
    out.byte(plot.extra_text_length);
    if (plot.extra_text_length != 0) {
        uint32_t n = uint32_t(plot.extra_text_length) + 1;
        out.put(host::resolve(plot.extra_text, n), n);
    }
}

void put_head(Out& out, const GraphContext& context) {
    const uint8_t* c = bytes_of(&context);
    out.put(kGraphFileMagic, sizeof kGraphFileMagic);
    out.byte(context.kind);
    out.put(c, kGeneralBytes);
    for (const FarAddress& title : context.titles) out.record<TitleRecord>(title);
    out.put(host::resolve_as<OutputOptions>(context.output_options), sizeof(OutputOptions));
    out.put(c + offsetof(GraphContext, plot_count), 4);
    out.byte(c[offsetof(GraphContext, figures)]);
    out.put(c + offsetof(GraphContext, style130), 4);
    out.byte(context.common_graph_type);
    out.byte(context.zero135);
    out.byte(context.zero156);
    out.put(&context.extra_count, 2);
    if (context.extra_count < 0) out.failed = true;
    if (context.extra_count > 0) {
        uint32_t n = uint32_t(context.extra_count) * kExtraRecordBytes;
        out.put(host::resolve(context.extra_records, n), n);
    }
}

void build_graph_file(const GraphContext& context, Out& out) {
    if (context.label_count > kLabelCount || context.mark_count > kMarkCount ||
        context.plot_count > kPlotCount) {
        out.failed = true;
        return;
    }
    put_head(out, context);
    auto* axes = host::resolve_as<AxesRecord>(context.axes);
    out.put(axes, sizeof(AxesRecord));
    if (!axes) return;
    // The fourth table is the left Y axis's once more.
    const FarAddress tables[kScaleTablesInFile] = {axes->tables[kLeftY], axes->tables[kLowerX],
                                                  axes->tables[kRightY], axes->tables[kLeftY]};
    for (const FarAddress& table : tables) out.record<ScaleValueTable>(table);
    for (int i = 0; i < context.label_count; ++i) out.record<GraphLabel>(context.labels[i]);
    for (int i = 0; i < context.mark_count; ++i) out.put(host::resolve_as<GraphMark>(context.marks[i]), sizeof(GraphMark));
    for (int i = 0; i < context.plot_count && !out.failed; ++i) {
        auto* plot = host::resolve_as<PlotRecord>(context.plots[i]);
        out.record<PlotRecord>(context.plots[i]);
        if (plot) put_plot(out, *plot);
    }
    out.byte(kFileEnd);
}

// The name in the context's name buffer, up to its NUL or first blank; empty when the
// buffer does not resolve or holds no NUL.
std::string graph_file_name(const GraphContext& context) {
    const char* buffer = graph_name_buffer(context);
    if (!buffer || !text_ends_in(buffer, kGraphNameBytes)) return {};
    std::string name;
    for (int i = 0; buffer[i] && buffer[i] != ' '; ++i) name += buffer[i];
    return name;
}

}  // namespace

char* graph_name_buffer(const GraphContext& context) {
    return static_cast<char*>(host::resolve(context.graph_name, kGraphNameBytes));
}

int write_graph_file(GraphContext& context) {
    const std::string name = graph_file_name(context);
    if (name.empty()) return kGraphFileCannotCreate;
    Out out;
    build_graph_file(context, out);
    if (out.failed || check_graph_file_bytes(out.bytes, context.kind) != 0) return kGraphFileWriteFailed;
    switch (write_whole_file(name.c_str(), out.bytes.data(), uint32_t(out.bytes.size()))) {
        case WholeFileResult::kWritten: return 0;
        case WholeFileResult::kCannotCreate: return kGraphFileCannotCreate;
        case WholeFileResult::kWriteFailed: break;
    }
    return kGraphFileWriteFailed;
}

}  // namespace modlib

// The style file: the look of a graph without its data, as runs of bytes of its records in
// one fixed order that the writer and the reader both walk.
#include <cstring>
#include <vector>

#include "modlib/core/dos/whole_file.h"
#include "modlib/core/graph/graph_file.h"
#include "modlib/core/graph/graph_file_layout.h"

namespace modlib {
namespace {

constexpr int kStyleHeadBytes = 5;      // magic and kind
constexpr int kStyleBodyBytes = 143;    // from the context's byte 22 to the axes' byte 233
constexpr int kPlotStyleBytes = 29;
constexpr int kTitleStyleBytes = 7;
constexpr size_t kStyleOptionsAt = kStyleHeadBytes + 4 + 4 + kTitleCount * kTitleStyleBytes;
constexpr uint32_t kLargestStyleFile = 16384;

// A run of bytes of the graph that the style file holds, in the file's order; `target` is
// nullptr when the graph has no such record. The output options are one run of their own.
struct StyleRun {
    uint8_t* target;
    int bytes;
    bool output_options = false;
};

uint8_t* bytes_at(void* record, int offset) {
    return record ? static_cast<uint8_t*>(record) + offset : nullptr;
}

template <class F>
void for_each_body_run(GraphContext& context, F&& f) {
    f(StyleRun{bytes_at(&context, offsetof(GraphContext, background_colour)), 4});
    f(StyleRun{bytes_at(&context, offsetof(GraphContext, style130)), 4});
    for (const FarAddress& at : context.titles) {
        auto* title = host::resolve_as<TitleRecord>(at);
        for (int offset : {0, 1, 6}) f(StyleRun{bytes_at(title, offset), 1});
        f(StyleRun{bytes_at(title, 2), 4});
    }
    f(StyleRun{bytes_at(host::resolve_as<OutputOptions>(context.output_options), 0),
               int(sizeof(OutputOptions)), true});
    auto* axes = host::resolve_as<AxesRecord>(context.axes);
    f(StyleRun{bytes_at(axes, 0), 4});
    for (int axis = 0; axis < 4; ++axis) {
        const int group = int(offsetof(AxesRecord, style)) + axis * int(sizeof(AxisStyle));
        for (int offset : {0, 1, 2, 6, 7, 10, 11, 12}) f(StyleRun{bytes_at(axes, group + offset), 1});
    }
    f(StyleRun{bytes_at(axes, offsetof(AxesRecord, grid_style)), 4});
}

// Bytes 22-25, 52-55 and 67-87 of a plot.
template <class F>
void for_each_plot_run(PlotRecord* plot, F&& f) {
    f(StyleRun{bytes_at(plot, offsetof(PlotRecord, style22)), 4});
    f(StyleRun{bytes_at(plot, offsetof(PlotRecord, fit_line_style)), 4});
    f(StyleRun{bytes_at(plot, offsetof(PlotRecord, figures)), 21});
}

PlotRecord* plot_slot(const GraphContext& context, int p) {
    return p < kPlotCount ? host::resolve_as<PlotRecord>(context.plots[p]) : nullptr;
}

void apply_output_options(uint8_t* options, const uint8_t* style, StyleMerge how) {
    if (how == StyleMerge::kReplace) {
        std::memcpy(options, style, sizeof(OutputOptions));
        return;
    }
    options[0] = style[0];  // the orientation always; the spare byte stays
    for (int r = 0; r < 4; ++r) {
        uint8_t* real = options + offsetof(OutputOptions, left_margin) + 4 * r;
        if (is_unset_real(real)) std::memcpy(real, style + (real - options), 4);
    }
}

// The file's runs into the graph, from `at` on.
struct Apply {
    const uint8_t* at;
    StyleMerge how;
    void operator()(const StyleRun& run) {
        if (run.target && run.output_options) apply_output_options(run.target, at, how);
        else if (run.target && how == StyleMerge::kReplace) std::memcpy(run.target, at, size_t(run.bytes));
        else if (run.target) merge_style_bytes(run.target, at, run.bytes);
        at += run.bytes;
    }
};


// 0 when the bytes are a whole style file of the context's kind whose output options can be
// placed (then `plots` is its plot count), else its error. The writer asks it too.
int check_style_bytes(const std::vector<uint8_t>& bytes, uint8_t kind, int& plots) {
    if (bytes.size() < kStyleHeadBytes) return kStyleFileShort;
    if (std::memcmp(bytes.data(), kStyleFileMagic, sizeof kStyleFileMagic) != 0 || bytes[4] != kind)
        return kStyleFileWrongKind;
    const size_t count_at = kStyleHeadBytes + kStyleBodyBytes;
    if (bytes.size() <= count_at) return kStyleFileShort;
    OutputOptions options;
    std::memcpy(static_cast<void*>(&options), bytes.data() + kStyleOptionsAt, sizeof options);
    if (!placeable(options)) return kStyleFileInvalid;
    plots = bytes[count_at];
    // The plot styles and one further byte, which may not be 0xFF.
    const size_t end_at = count_at + 1 + size_t(plots) * kPlotStyleBytes;
    if (bytes.size() <= end_at || bytes[end_at] == 0xFF) return kStyleFileShort;
    return 0;
}

}  // namespace

bool is_unset_real(const uint8_t* b) {
    uint16_t low = uint16_t(b[0] | b[1] << 8), high = uint16_t(b[2] | b[3] << 8);
    return low == 0xFFFF && high == 0xFFFF;
}

void merge_style_byte(uint8_t& target, uint8_t style) {
    if (target == 0xFF) target = style;
}

void merge_style_bytes(uint8_t* target, const uint8_t* style, int n) {
    for (int i = 0; i < n; ++i) merge_style_byte(target[i], style[i]);
}

int load_graph_config(const char* name, GraphContext& context, StyleMerge how) {
    std::vector<uint8_t> bytes;
    if (int rc = read_graph_file_bytes(name, bytes, kLargestStyleFile)) return rc;
    int plots = 0;
    if (int rc = check_style_bytes(bytes, context.kind, plots)) return rc;
    Apply apply{bytes.data() + kStyleHeadBytes, how};
    for_each_body_run(context, apply);
    ++apply.at;  // the plot count is the file's, never the graph's
    for (int p = 0; p < plots; ++p) for_each_plot_run(plot_slot(context, p), apply);
    return 0;
}

void mark_style_unset(GraphContext& context) {
    auto unset = [](const StyleRun& run) {
        if (run.target && !run.output_options) std::memset(run.target, 0xFF, size_t(run.bytes));
    };
    for_each_body_run(context, unset);
    for (int p = 0; p < kPlotCount; ++p) for_each_plot_run(plot_slot(context, p), unset);
}

int write_style_file(const char* name, GraphContext& context) {
    if (!name || !name[0]) return kGraphFileCannotCreate;
    std::vector<uint8_t> bytes(kStyleFileMagic, kStyleFileMagic + sizeof kStyleFileMagic);
    bytes.push_back(context.kind);
    bool complete = context.plot_count <= kPlotCount;
    auto put = [&](const StyleRun& run) {
        if (!run.target) complete = false;
        else bytes.insert(bytes.end(), run.target, run.target + run.bytes);
    };
    for_each_body_run(context, put);
    bytes.push_back(context.plot_count);
    for (int p = 0; p < context.plot_count && complete; ++p) for_each_plot_run(plot_slot(context, p), put);
    bytes.push_back(kFileEnd);
    int plots = 0;
    if (!complete || check_style_bytes(bytes, context.kind, plots) != 0) return kGraphFileWriteFailed;
    switch (write_whole_file(name, bytes.data(), uint32_t(bytes.size()))) {
        case WholeFileResult::kWritten: return 0;
        case WholeFileResult::kCannotCreate: return kGraphFileCannotCreate;
        case WholeFileResult::kWriteFailed: break;
    }
    return kGraphFileWriteFailed;
}

}  // namespace modlib

/*
 * Keeps one driver graph and its point buffer in the arena for the life of the process, and walks
 * a graph that a reader filled to see that its addresses, counts, texts and numbers hold together.
 * The first use places both and copies the image's bytes; that copy resets the image before an
 * input and is the reference for addresses a reader must leave alone. The checks end the run at
 * the first failure, so later ones rely on what earlier ones established.
 */
#include "fuzz/support/driver_graph.h"

#include <cmath>
#include <cstring>

#include "fuzz/support/fuzz_target.h"
#include "host/arena.h"
#include "host/far_address.h"
#include "modlib/core/dos/dos_layer.h"

namespace fuzz {
namespace {

using modlib::FarAddress;
using modlib::GraphContext;

constexpr uint32_t kPointBufferBytes = 65280;  // what the driver allocates

// The two pointers look into the arena and own nothing; first_image is a separate copy that later
// inputs cannot touch.
struct DriverGraph {
    graph_view::DriverImage* image = nullptr;
    uint8_t* buffer = nullptr;
    std::vector<uint8_t> first_image;
};

DriverGraph& driver_graph() {
    static DriverGraph g = [] {
        DriverGraph d;
        d.image = graph_view::place_driver_image();
        FUZZ_REQUIRE(d.image, "the driver's image has room in the arena");
        std::memset(&d.image->options, 0xFF, sizeof d.image->options);
        // The size is passed in 16-byte paragraphs: 65280 / 16 = 4080, with no remainder. 65280
        // also still fits the 16-bit size field set below.
        const uint32_t linear = modlib::dos_allocate(uint16_t(kPointBufferBytes / 16));
        FUZZ_REQUIRE(linear != 0, "the point buffer has room in the arena");
        GraphContext& c = d.image->context;
        c.point_buffer = host::linear_to_far(linear);
        c.point_buffer_size = uint16_t(kPointBufferBytes);
        c.point_buffer_used = 0;
        d.buffer = static_cast<uint8_t*>(host::from_linear(linear, kPointBufferBytes));
        // Taken only after the buffer's address, size and zero use are set, so that putting the
        // copy back restores these too and needs no new allocation.
        const auto* bytes = reinterpret_cast<const uint8_t*>(d.image);
        d.first_image.assign(bytes, bytes + sizeof *d.image);
        return d;
    }();
    return g;
}

// A NaN passes; only the two infinities are refused.
bool finite(float v) { return !std::isinf(v); }
bool text_ends(const char* field, size_t bytes) { return std::memchr(field, 0, bytes) != nullptr; }

// A record of `bytes` bytes at the address, inside the point buffer's bytes in use.
bool in_used_buffer(const GraphContext& c, FarAddress at, uint32_t bytes) {
    // Comparing linear addresses makes the test independent of how segment and offset are split.
    // The start is compared before the subtraction, which is unsigned and would wrap for an
    // address below the buffer. With 100 bytes in use, a 20-byte record fits at offset 80 but not
    // at 81.
    const uint32_t start = host::to_linear(c.point_buffer), linear = host::to_linear(at);
    return !at.is_null() && linear >= start && linear - start + bytes <= c.point_buffer_used;
}

// The points of a chain of blocks that lies in the buffer; -1 for a chain that leaves it,
// loops, overfills a block or holds an infinite coordinate.
int chain_points(const GraphContext& c, FarAddress head) {
    // An empty chain gives 0, which agrees with a plot that stores no points.
    int points = 0;
    for (int blocks = 0; !head.is_null(); ++blocks) {
        // A chain that loops never reaches a null address, so the walk stops once it has passed
        // more blocks than the buffer could hold as bare headers.
        if (blocks > int(kPointBufferBytes / sizeof(modlib::PointBlock))) return -1;
        // The header must lie in the buffer before its fields are read; the block's full extent is
        // known only from its capacity and is tested further down, before any point is read.
        if (!in_used_buffer(c, head, sizeof(modlib::PointBlock))) return -1;
        auto* block = host::resolve_as<modlib::PointBlock>(head);
        // This refuses a negative capacity as well, since used is then at least 0 and so larger;
        // the cast to unsigned below therefore keeps the value.
        if (block->used < 0 || block->used > block->capacity) return -1;
        const uint32_t bytes = sizeof(modlib::PointBlock) + uint32_t(block->capacity) * sizeof(modlib::GraphPoint);
        if (!in_used_buffer(c, head, bytes)) return -1;
        for (int i = 0; i < block->used; ++i) {
            const modlib::GraphPoint p = modlib::block_points(block)[i];
            if (!finite(p.x) || !finite(p.y)) return -1;
        }
        points += block->used;
        head = block->next;
    }
    return points;
}

void check_plot(const GraphContext& c, const modlib::PlotRecord& p) {
    // Goes first because chain_points answers -1 for a bad chain: with stored_points known not to
    // be negative, the comparison below cannot match that -1.
    FUZZ_REQUIRE(p.stored_points >= 0 && p.supplied_points >= 0 && p.defined_points >= 0,
                 "a plot's point counts are not negative");
    FUZZ_REQUIRE(text_ends(p.legend1, sizeof p.legend1) && text_ends(p.legend2, sizeof p.legend2),
                 "a plot's legends end in their fields");
    FUZZ_REQUIRE(finite(p.base_value) && finite(p.bar_width), "a plot's base value and bar width are finite");
    FUZZ_REQUIRE(chain_points(c, p.first_block) == p.stored_points,
                 "a plot's chain lies in the point buffer and holds its stored points");
    // The second chain is optional, but one that is present must hold as many points as the first.
    FUZZ_REQUIRE(p.second_chain.is_null() || chain_points(c, p.second_chain) == p.stored_points,
                 "a plot's second chain lies in the point buffer and holds its stored points");
    for (FarAddress work : {p.work_record, p.work_record_2})
        FUZZ_REQUIRE(work.is_null() || in_used_buffer(c, work, 620), "a plot's work records lie in the point buffer");
    FUZZ_REQUIRE(!p.extra_present || in_used_buffer(c, p.extra_data, 4), "a plot's extra data lie in the point buffer");
    // One byte more than the text's length must lie in the buffer too.
    FUZZ_REQUIRE(p.extra_text_length == 0 || in_used_buffer(c, p.extra_text, p.extra_text_length + 1u),
                 "a plot's extra text lies in the point buffer");
}

void check_axes(const graph_view::DriverImage& d) {
    const modlib::AxesRecord& a = d.axes;
    for (const auto* group : {a.scaling, a.further})
        for (int k = 0; k < 4; ++k)
            FUZZ_REQUIRE(finite(group[k].minimum) && finite(group[k].maximum) && finite(group[k].step),
                         "the axes' limits and steps are finite");
    for (const modlib::ReferenceLine& r : a.reference) FUZZ_REQUIRE(finite(r.value), "reference lines are finite");
    // Four table addresses share three tables: entries 0, 1 and 2 have their own, and entry 3
    // points to table 1 again.
    for (int k = 0; k < 4; ++k)
        FUZZ_REQUIRE(host::to_linear(a.tables[k]) == host::linear_of(&d.tables[k == 3 ? 1 : k]),
                     "the axes keep the driver's scale-value tables");
    for (const modlib::ScaleValueTable& t : d.tables)
        for (int s = 0; s < modlib::kScaleSlots; ++s) {
            FUZZ_REQUIRE(text_ends(t.texts[s], sizeof t.texts[s]), "scale texts end in their fields");
            FUZZ_REQUIRE(finite(t.values[s]), "scale values are finite");
        }
}

}  // namespace

graph_view::DriverImage& fresh_driver_graph() {
    DriverGraph& g = driver_graph();
    // The image is overwritten in place, so a reference from an earlier call now shows the reset
    // graph.
    std::memcpy(static_cast<void*>(g.image), g.first_image.data(), g.first_image.size());
    std::memset(g.buffer, 0, kPointBufferBytes);
    return *g.image;
}

std::vector<uint8_t> driver_graph_bytes() {
    const DriverGraph& g = driver_graph();
    // The whole buffer is copied, not just the bytes in use, so a stray write beyond
    // point_buffer_used also shows when two copies are compared.
    std::vector<uint8_t> bytes(sizeof *g.image + kPointBufferBytes);
    std::memcpy(bytes.data(), static_cast<const void*>(g.image), sizeof *g.image);
    std::memcpy(bytes.data() + sizeof *g.image, g.buffer, kPointBufferBytes);
    return bytes;
}

void check_graph(const graph_view::DriverImage& d) {
    const GraphContext& c = d.context;
    const auto& first = *reinterpret_cast<const graph_view::DriverImage*>(driver_graph().first_image.data());
    FUZZ_REQUIRE(c.kind == modlib::kGraphKind, "the context is of the graph kind");
    // The counts bound the loops over labels, marks and plots below, so they are checked before
    // anything is indexed by them.
    FUZZ_REQUIRE(c.plot_count <= modlib::kPlotCount && c.label_count <= modlib::kLabelCount &&
                     c.mark_count <= modlib::kMarkCount && c.extra_count >= 0,
                 "the counts of plots, labels, marks and extra records are in range");
    // Every later test of a record against the bytes in use depends on this limit.
    FUZZ_REQUIRE(c.point_buffer_used <= c.point_buffer_size, "the point buffer's use is within its size");
    FUZZ_REQUIRE(std::memcmp(c.titles, first.context.titles, sizeof c.titles) == 0 &&
                     std::memcmp(c.labels, first.context.labels, sizeof c.labels) == 0 &&
                     std::memcmp(c.marks, first.context.marks, sizeof c.marks) == 0 &&
                     std::memcmp(c.plots, first.context.plots, sizeof c.plots) == 0 &&
                     std::memcmp(&c.axes, &first.context.axes, sizeof c.axes) == 0,
                 "the context keeps the driver's own records");
    // Each extra record takes 20 bytes, so 3 of them need 60 bytes in use.
    FUZZ_REQUIRE(c.extra_count == 0 || in_used_buffer(c, c.extra_records, uint32_t(c.extra_count) * 20u),
                 "the extra records lie in the point buffer");
    for (const modlib::TitleRecord& t : d.titles) FUZZ_REQUIRE(text_ends(t.text, sizeof t.text), "titles end in their fields");
    const auto* options = host::resolve_as<modlib::OutputOptions>(c.output_options);
    FUZZ_REQUIRE(options, "the output options resolve");
    FUZZ_REQUIRE(finite(options->left_margin) && finite(options->top_margin) && finite(options->width) &&
                     finite(options->height),
                 "the output options are finite");
    check_axes(d);
    // Labels, marks and plots are checked only up to their counts; slots beyond are ignored,
    // unlike the titles, which are all checked.
    for (int i = 0; i < c.label_count; ++i) {
        const modlib::GraphLabel& l = d.labels[i];
        FUZZ_REQUIRE(text_ends(l.text, sizeof l.text), "labels end in their fields");
        FUZZ_REQUIRE(finite(l.data_x) && finite(l.data_y), "labels stand at finite coordinates");
    }
    for (int i = 0; i < c.mark_count; ++i) {
        const modlib::GraphMark& m = d.marks[i];
        FUZZ_REQUIRE(finite(m.start_x) && finite(m.start_y) && finite(m.end_x) && finite(m.end_y),
                     "marks stand at finite coordinates");
    }
    for (int i = 0; i < c.plot_count; ++i) check_plot(c, d.plots[i]);
}

}  // namespace fuzz

// Graph files (".qrg"): the input as a file that the graph driver's graph loads, as the
// utility loads it for `view FILE`. A refused file leaves the graph and its point buffer
// exactly as they were; an accepted one leaves a graph of the graph kind (see check_graph),
// and the file's plot data merged into it keep it so. The graph then goes through the
// utility's fix-ups and is drawn as the viewer's metafile (the drawing of the display
// without its pixels).
#include <cstring>

#include "fuzz/support/driver_graph.h"
#include "fuzz/support/fuzz_target.h"
#include "graph/base/after_load.h"
#include "graph/draw/device.h"
#include "graph/draw/draw_graph.h"
#include "modlib/core/graph/graph_file.h"

namespace {

constexpr const char* kFile = "FUZZ.QRG";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::begin_input();
    fuzz::write_input(kFile, data, size);
    graph_view::DriverImage& image = fuzz::fresh_driver_graph();
    modlib::GraphContext& c = image.context;
    const std::vector<uint8_t> before = fuzz::driver_graph_bytes();
    if (modlib::read_graph_file(kFile, c) != 0) {
        FUZZ_REQUIRE(fuzz::driver_graph_bytes() == before, "a refused graph file leaves the graph as it was");
        return 0;
    }
    fuzz::check_graph(image);

    const std::vector<uint8_t> loaded = fuzz::driver_graph_bytes();
    if (modlib::merge_graph_file_data(kFile, c) != 0)
        FUZZ_REQUIRE(fuzz::driver_graph_bytes() == loaded, "a refused merge leaves the graph as it was");
    fuzz::check_graph(image);

    if (graph_base::fix_up_after_load(c) == 0) graph_draw::draw_graph(c, graph_draw::kMetafile);
    return 0;
}

// "CGI.CFG": the input as the graphics driver list in the current directory, loaded as the
// graph driver loads its drivers and released as it releases them. The load ends (with the
// drivers loaded, or with the manager's error in the graph's error code), loads no more
// drivers than the file names, and leaves none loaded after the release.
#include <string>

#include "fuzz/support/driver_graph.h"
#include "fuzz/support/fuzz_target.h"
#include "graph/view/driver_run.h"
#include "host/cgi_loader.h"

namespace {

size_t named_drivers(const std::string_view text) {
    size_t lines = 1;
    for (char c : text) lines += c == '\n';
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::begin_input();
    fuzz::write_input("CGI.CFG", data, size);
    graph_view::DriverImage& image = fuzz::fresh_driver_graph();
    graph_view::DriverRun& run = graph_view::driver_run();
    run.image = &image;
    if (graph_view::load_driver_cgi()) {
        FUZZ_REQUIRE(size_t(host::cgi_loaded_drivers()) <= named_drivers(fuzz::input_text(data, size)),
                     "no more drivers are loaded than the file names");
    } else {
        FUZZ_REQUIRE(image.context.error_code < 0, "a failed load leaves the manager's error");
    }
    graph_view::release_driver_cgi();
    FUZZ_REQUIRE(host::cgi_loaded_drivers() == 0, "no driver stays loaded after the release");
    return 0;
}

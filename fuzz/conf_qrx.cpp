// "conf_qrx": the input as the session configuration in the current directory, read as a
// module's session start reads it (the output and the macro or command file it names
// reopened, a command file's record read) and as `view` reads its colours from it. A file
// that is missing, short or damaged changes nothing of the session; an accepted one leaves
// every value the modules index or size by within its range, and a data or second file
// name in use is one the file layer takes.
#include <cstring>

#include "fuzz/support/fuzz_target.h"
#include "fuzz/support/session_files.h"
#include "graph/view/driver_run.h"
#include "modlib/core/dos/file_names.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/output/output_device.h"
#include "modlib/core/session/config_line.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/screen/key_reader.h"
#include "modlib/ui/screen/screen_rows.h"
#include "modlib/ui/session/config_file.h"

namespace {

struct SessionBytes {
    modlib::SessionBlock block;
    modlib::SessionRecords records;
    modlib::OutputDevice device;
};

SessionBytes session_now() { return {modlib::session_block(), modlib::session_records(), modlib::output_device()}; }

bool same(const SessionBytes& a, const SessionBytes& b) {
    return std::memcmp(&a.block, &b.block, sizeof a.block) == 0 &&
           std::memcmp(&a.records, &b.records, sizeof a.records) == 0 &&
           std::memcmp(&a.device, &b.device, sizeof a.device) == 0;
}

bool within(int v, int least, int most) { return v >= least && v <= most; }

// A name field that the session keeps: one the name check takes, or the default's.
bool usable_name(const char* field) {
    char copy[modlib::kFileNameLength + 1];
    std::memcpy(copy, field, modlib::kFileNameLength);
    copy[modlib::kFileNameLength] = ' ';
    int end = 0, extension = 0;
    return modlib::check_file_name(copy, end, extension) == 0;
}

void check_session() {
    const auto& b = modlib::session_block();
    const auto& r = modlib::session_records();
    const auto& d = modlib::output_device();
    FUZZ_REQUIRE(within(b.report_style, 1, 4), "the report style is 1 to 4");
    FUZZ_REQUIRE(within(b.output_device, modlib::kOutputOff, modlib::kOutputPrinter), "the output device is one of three");
    FUZZ_REQUIRE(within(b.work_file_setting, 1, 3) && within(b.second_file_status, 1, 3) &&
                     within(b.data_file_status, 1, 3) && within(b.keep_screen, 0, 1),
                 "the work file, file status and screen words are in range");
    FUZZ_REQUIRE(within(d.line_width, modlib::kMinLineWidth, modlib::kMaxLineWidth), "the line width is 79 to 220");
    const int page_end = uint8_t(d.page_end[0]) | uint8_t(d.page_end[1]) << 8;
    FUZZ_REQUIRE(page_end == modlib::kPageEndCrLf || page_end == modlib::kPageEndCrFf, "pages end in CR LF or CR FF");
    FUZZ_REQUIRE(within(r.module_list_count, 0, 10), "the module list holds at most ten modules");
    for (int i = 0; i < r.module_list_count; ++i)
        FUZZ_REQUIRE(within(r.module_list[i], 1, 32), "a listed module is 1 to 32");
    FUZZ_REQUIRE(within(r.mouse_sensitivity, 1, 9) && within(r.double_click_wait, 1000, 9000),
                 "the mouse digits are 1 to 9");
    FUZZ_REQUIRE(r.tone_factor >= 0 && r.tone_factor <= 1, "the tone factor is 0 to 1");
    FUZZ_REQUIRE(b.screen_rows == 25 || b.screen_rows == modlib::current_screen_rows(),
                 "the screen rows are 25 or what the screen shows");
    FUZZ_REQUIRE((b.data_file_status == 1 || usable_name(b.data_file_name)) &&
                     (b.second_file_status == 1 || usable_name(b.second_file_name)),
                 "a data or second file name in use is one the file layer takes");
    const auto& m = modlib::macro_state();
    FUZZ_REQUIRE(!m.playing || modlib::unit_table().handle[8] >= 0, "a macro plays only from an open unit 9");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::begin_input();
    fuzz::fresh_session();
    while (modlib::current_screen_rows() != 25 && modlib::toggle_screen_rows() != 25) {}
    modlib::clear_macro_state();
    modlib::set_config_defaults();
    fuzz::write_input(modlib::kConfigFileName, data, size);

    const SessionBytes before = session_now();
    if (modlib::read_config() != 0) {
        FUZZ_REQUIRE(same(session_now(), before), "a damaged conf_qrx changes nothing of the session");
    } else {
        check_session();
    }
    modlib::close_all_units();

    static graph_view::DriverImage image;
    graph_view::read_colour_config(image.colours);
    return 0;
}

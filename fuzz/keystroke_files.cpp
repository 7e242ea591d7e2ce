// Macro and command files: the input played as the saved macro of Alt-F1 ("qrxAlt01.mac"),
// and as a command file that the main menu program prepared and named in "conf_qrx" (its
// status byte, then this module's command record, then keys), taken up as a module's session
// start takes it up and played through the module's key reader. Playback hands out at most
// one key per byte of the file and stops at the file's end; a command record leaves a report
// style of 1 to 4 and unit 9 on the file.
#include <cstring>

#include "fuzz/support/fuzz_target.h"
#include "fuzz/support/module_screen.h"
#include "fuzz/support/session_files.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/session/config_line.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/screen/key_reader.h"
#include "modlib/ui/session/command_file.h"
#include "modlib/ui/session/config_file.h"
#include "modlib/ui/session/macro_files.h"

namespace {

constexpr const char* kMacroFile = "qrxAlt01.mac";

// The demo's configuration with a command file playing from its byte 1: command-file and
// keystroke flags 1 in line 5, output off, so that line 7 names the file on unit 9.
constexpr const char kCommandRun[] =
    "                                                                               \r\n"
    "                                                                               \r\n"
    "PLANT.QRX                                                                      \r\n"
    "                                                                               \r\n"
    "    1    1    2    2    0    1    0    1    0    0  555 6425   25    1         \r\n"
    "           112 121 116 127  23   7   7   79    1    1 3085    2   60 0 0 0     \r\n"
    "qrxAlt01.mac                                     1                             \r\n";

// The keys of the file that is playing, until playback stops.
void play_to_the_end(size_t size) {
    const auto& m = modlib::macro_state();
    size_t keys = 0;
    while (m.playing) {
        FUZZ_REQUIRE(keys <= size, "playback hands out at most one key per byte and stops at the end");
        uint8_t key = 0;
        modlib::get_key(key);
        ++keys;
    }
    FUZZ_REQUIRE(modlib::unit_table().handle[modlib::kMacroUnit - 1] < 0, "playback that stopped closed unit 9");
}

void play_as_macro(size_t size) {
    fuzz::fresh_session();
    modlib::clear_macro_state();
    if (modlib::open_macro_for_playing(1) != 0) return;
    modlib::resume_macro_state(modlib::kKeystrokePlaying, modlib::macro_state().file_name);
    play_to_the_end(size);
}

void play_as_command_file(size_t size) {
    fuzz::fresh_session();
    modlib::clear_macro_state();
    fuzz::write_input(modlib::kConfigFileName, reinterpret_cast<const uint8_t*>(kCommandRun), sizeof kCommandRun - 1);
    FUZZ_REQUIRE(modlib::read_config() == 0, "the configuration of the command-file run is read");
    modlib::close_unit(modlib::kConfigUnit);
    const auto& s = modlib::session_block();
    FUZZ_REQUIRE(s.report_style >= 1 && s.report_style <= 4, "a command record's report style is 1 to 4");
    const auto& t = modlib::unit_table();
    const bool open = t.handle[modlib::kMacroUnit - 1] >= 0;
    const int32_t at = t.position[modlib::kMacroUnit - 1];
    FUZZ_REQUIRE(!open || at == 1 || (at > 1 && size_t(at) <= size), "a command record leaves unit 9 on the file");
    play_to_the_end(size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::begin_input();
    fuzz::module_screen();
    fuzz::write_input(kMacroFile, data, size);
    play_as_macro(size);
    play_as_command_file(size);
    return 0;
}

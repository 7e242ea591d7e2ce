// The graph module's help file "QRG.HLP": the input as the file beside the graph programs,
// read as the help program reads it, its pages of the states 13 to 16 (and of a state it
// has no page for) taken out and each shown in a box until a key, as the help program shows
// them. A page holds no more lines than the file and each line in code page 437; a page that
// cannot be shown is a menu error that the program reports, never a fault.
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_target.h"
#include "graph/help/help_file.h"
#include "graph/ui/form_engine.h"
#include "graph/ui/menu_frames.h"
#include "graph/ui/text_video.h"

namespace {

int g_menu_errors = 0;

// The help program's handler ends it with exit code 1; here the error is counted instead.
void count_menu_error(int, int) { ++g_menu_errors; }

size_t line_count(const std::string& text) {
    size_t lines = 1;
    for (char c : text) lines += c == '\n';
    return lines;
}

void show_page(const graph_help::HelpPage& page) {
    std::vector<const char*> lines;
    for (const std::string& line : page) lines.push_back(line.c_str());
    lines.push_back(nullptr);
    graph_ui::show_message_box(lines.data(), graph_ui::frame_double, " QRX:LOOMSCRIBE ", 10, 5);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::begin_input();
    // The scratch folder stands for the programs' folder.
    ::setenv("QRX_PROGRAM_DIR", ".", 1);
    graph_ui::set_menu_error_handler(count_menu_error);
    fuzz::write_input(graph_help::kHelpFile, data, size);
    std::string text;
    FUZZ_REQUIRE(graph_help::read_help_file(text), "the help file beside the programs is read");
    FUZZ_REQUIRE(text.size() == size, "the help file is read whole");
    for (int state : {13, 14, 15, 16, 99}) {
        const graph_help::HelpPage page = graph_help::help_page_of(text, state);
        FUZZ_REQUIRE(page.size() <= line_count(text), "a page holds no more lines than the file");
        if (!page.empty()) show_page(page);
    }
    graph_ui::clear_screen(7);
    return 0;
}

// The graph driver's colours from "conf_qrx" and its graphics drivers.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "graph/ui/field_types.h"
#include "graph/ui/form_engine.h"
#include "graph/ui/menu_frames.h"
#include "graph/ui/ui_strings.h"
#include "graph/view/driver_run.h"
#include "host/dos_files.h"
#include "host/environment.h"
#include "modlib/core/dos/whole_file.h"

namespace graph_view {
namespace {

constexpr int kColourLine = 6;
constexpr size_t kColourColumnsFrom = 10;  // the 11th character
constexpr size_t kColourColumnsTo = 38;
constexpr size_t kLongestConfigLine = 160;
constexpr int kColourColumn = 4;

// The first `count` lines of a text file, CR LF or LF ended, each cut to the longest line.
std::vector<std::string> first_lines(const char* name, int count) {
    std::vector<uint8_t> bytes;
    std::vector<std::string> lines;
    if (modlib::read_whole_file(name, bytes, 64 * 1024) != modlib::ReadFileResult::kRead) return lines;
    std::string line;
    for (uint8_t b : bytes) {
        if (int(lines.size()) == count) break;
        if (b == '\n') {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line.substr(0, kLongestConfigLine));
            line.clear();
        } else {
            line += char(b);
        }
    }
    if (int(lines.size()) < count && !line.empty()) lines.push_back(line.substr(0, kLongestConfigLine));
    return lines;
}

// The directory question.
char g_directory_field[35];
const char* const kPathLines[] = {" CGI.CFG file not found. Enter directory path name: ",
                                  " Path: ^f[__________________________________]  ^f[ Cancel ]", nullptr};
graph_ui::FormField g_path_fields[] = {{.value = g_directory_field, .type = &graph_ui::text_field},
                                       {.type = &graph_ui::menu_item_field},
                                       {}};

bool config_found(const char* directory) {
    uint16_t attributes = 0;
    if (!*directory || host::dos_get_attributes(directory, attributes) != 0 || !(attributes & host::kAttrDirectory))
        return false;
    const std::string config = std::string(directory) + "\\cgi.cfg";
    const int handle = host::dos_open(config.c_str(), host::OpenAccess::kRead);
    if (handle < 0) return false;
    host::dos_close(handle);
    return true;
}

// The directory of "CGI.CFG": CGIPATH, or what the user types until it holds the file.
// Cancel or Esc end the program.
void find_cgi_directory() {
    char* directory = driver_run().image->cgi_directory;
    std::memset(directory, 0, kCgiDirectoryBytes);
    std::snprintf(directory, kCgiDirectoryBytes, "%s", host::cgi_default_directory().c_str());
    while (!config_found(directory)) {
        const size_t n = std::min(std::strlen(directory), sizeof g_directory_field - 1);
        std::memcpy(g_directory_field, directory, n);
        g_directory_field[n] = '\0';
        graph_ui::FormMenu box{.lines = kPathLines, .fields = g_path_fields, .title = " QRX:LOOMSCRIBE ",
                               .frame = graph_ui::frame_double, .column = 12, .row = 10};
        if (graph_ui::run_menu(box) != 0) std::exit(kExitCode);
        graph_ui::trim_right(g_directory_field);
        std::snprintf(directory, kCgiDirectoryBytes, "%s", graph_ui::skip_spaces(g_directory_field));
    }
}

}  // namespace

void read_colour_config(modlib::ColourTable& colours) {
    const std::vector<std::string> lines = first_lines("conf_qrx", kColourLine);
    if (int(lines.size()) < kColourLine || lines[kColourLine - 1].size() <= kColourColumnsTo) return;
    const std::string columns = lines[kColourLine - 1].substr(kColourColumnsFrom, kColourColumnsTo - kColourColumnsFrom);
    uint8_t read[modlib::kColourEntries];
    for (int k = 0; k < modlib::kColourEntries; ++k) {
        const std::string column = columns.substr(size_t(k * kColourColumn), kColourColumn);
        int value = 0;
        char rest = 0;
        if (std::sscanf(column.c_str(), "%d%c", &value, &rest) < 1 || value < 0 || value > 255) return;
        read[k] = uint8_t(value);
    }
    std::memcpy(colours.attributes, read, sizeof read);
}

bool load_driver_cgi() {
    DriverRun& run = driver_run();
    run.cgi = host::CgiParameterBlock{};
    if (int16_t rc = host::cgi_query(run.cgi)) return driver_fail(rc);
    if (run.cgi.status == 0) {
        for (int16_t rc = host::cgi_load(run.cgi); rc != host::kCgiNothingToLoad; rc = host::cgi_load(run.cgi)) {
            if (rc == host::kCgiConfigNotFound) {
                find_cgi_directory();
                run.cgi.directory = host::far_address_of(run.image->cgi_directory);
            } else if (rc != 0) {
                return driver_fail(rc);
            }
        }
    } else if (run.cgi.status == 2) {
        if (int16_t rc = host::cgi_metafile_size(run.cgi, run.metafile_size)) return driver_fail(rc);
    }
    return true;
}

void release_driver_cgi() {
    DriverRun& run = driver_run();
    if (host::cgi_query(run.cgi) == 0 && run.cgi.status == 5) host::cgi_unload(run.cgi);
}

}  // namespace graph_view

// The graph file route of low memory: the default style file "config.gra" (made when missing,
// merged into the chart), the chart written as the graph file "LASTPLOT.QRG", the graph
// driver started on it as "glance.exe" and the file deleted afterwards. Also the module's
// writer of graph files (".qrg") and its reader of style files (".gra").
#pragma once

#include <cstdint>

#include "modlib/graphlink/graph_records.h"

namespace modlib {

constexpr const char* kDefaultStyleFile = "config.gra";
constexpr const char* kRouteGraphFile = "LASTPLOT.QRG";
constexpr const char* kGraphDriverName = "glance.exe";
constexpr int kDefaultStyleBytes = 440;

constexpr int kGraphFileCannotCreate = 600;
constexpr int kGraphFileWriteFailed = 601;
constexpr int kStyleFileCannotOpen = 602;
constexpr int kStyleFileShort = 603;
constexpr int kStyleFileWrongKind = 604;

void run_graph_file_route(GraphContext& context);

// 1 when the file exists, 0 when it does not, -1 when the test failed.
int probe_graph_config(const char* name);
// Writes the built-in style as "config.gra": 0, or non-zero when it failed.
int write_default_graph_config();
// The built-in style's 440 bytes.
const uint8_t* default_graph_config_bytes();
// Merges a style file into the context: 0, 602, 603 or 604.
int load_graph_config(const char* name, GraphContext& context);
// Writes the graph file named by the context's name buffer: 0, 600 or 601. A file that fails
// part way is removed rather than left half-written.
int write_graph_file(GraphContext& context);

// True when all 32 bits of the 4 bytes are set.
bool is_unset_real(const uint8_t* bytes4);
// A byte holding 0xFF takes the style's byte; any other keeps its value.
void merge_style_byte(uint8_t& target, uint8_t style);
void merge_style_bytes(uint8_t* target, const uint8_t* style, int n);

// 1, 2 or 3 for the driver switch "/7", "/8", "/9".
int choose_viewer_option();

}  // namespace modlib

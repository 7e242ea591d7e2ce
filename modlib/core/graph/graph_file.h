// The graph file (".qrg") and the style file (".gra") of a graph: the one writer and the one
// reader of each, shared by the modules' file route and the graph programs, and the built-in
// default style "config.gra". Whole files are written beside the old one and replace it only
// when complete. A reader checks a whole file before it changes anything, so that a file it
// refuses leaves the graph as it was.
#pragma once

#include <cstdint>

#include "modlib/core/graph/graph_records.h"

namespace modlib {

// The graph programs' error codes of the two files.
constexpr int kGraphFileCannotCreate = 600;
constexpr int kGraphFileWriteFailed = 601;
constexpr int kGraphFileCannotOpen = 602;
constexpr int kGraphFileShort = 603;       // a read failed or the file ended early
constexpr int kGraphFileInvalid = 604;     // wrong magic, a graph of another kind, a count or
                                           // text that cannot be, an infinite real
constexpr int kGraphFileNoRoom = 606;      // no room for the file's data in the graph
constexpr int kGraphFileWrongKind = 607;
constexpr int kStyleFileCannotOpen = kGraphFileCannotOpen;
constexpr int kStyleFileShort = kGraphFileShort;
constexpr int kStyleFileWrongKind = kGraphFileInvalid;  // the style file's magic or kind
constexpr int kStyleFileInvalid = kGraphFileInvalid;    // an output option that is infinite
constexpr int kGraphDiskFull = 650;  // a file of the graph programs (a hard copy's too) on a full disk
constexpr int kStyleDiskFull = kGraphDiskFull;          // "config.gra" cannot be written

constexpr const char* kDefaultStyleFile = "config.gra";
constexpr int kDefaultStyleBytes = 440;

// Graph file.

// Writes the graph file named by the context's name buffer: 0, 600 (also for a name that
// does not end within its 22 bytes, or when no new file can be made beside the old one) or
// 601 (a write, the commit or the close failed, the disk is full; also when a plot's chain,
// or its second chain, does not hold its point count, or anything would make a file that
// the reader refuses).
int write_graph_file(GraphContext& context);
// Loads a graph file into the context's records: 0, 602, 603, 604, 606 (the point buffer
// cannot take its data, or the graph lacks a record that it fills) or 607. The load starts
// the point buffer afresh (used count 0) and builds plot chains, the extra records and the
// plots' optional records anew in it; a refused file leaves the used count too.
int read_graph_file(const char* name, GraphContext& context);
// Takes the points of the file's first plots (as many as both have) into the context's plots
// with their counts; everything else stays. The codes of read_graph_file.
int merge_graph_file_data(const char* name, GraphContext& context);

// The context's 22-byte name buffer; nullptr when it does not resolve.
char* graph_name_buffer(const GraphContext& context);

// Style file.

enum class StyleMerge : uint8_t {
    kFillUnset,  // only bytes that hold 0xFF (not set), and unset reals of the output options
    kReplace,    // every value
};

// Writes the built-in style as "config.gra": 0 or 650.
int write_default_graph_config();
// The built-in style's 440 bytes.
const uint8_t* default_graph_config_bytes();
// Applies a style file to the context: 0, 602, 603 or 604 (also for infinite output
// options); a refused file changes nothing. The file's own plot count says
// how many plot styles it holds; the context's plot count never changes.
int load_graph_config(const char* name, GraphContext& context,
                      StyleMerge how = StyleMerge::kFillUnset);
// Writes the context's style: 0, 600 or 601.
int write_style_file(const char* name, GraphContext& context);
// Every style byte that a style file carries (but the output options, which have their own
// rule) becomes 0xFF, "not set": the first style merged into the graph then gives the look
// that its builders leave open.
void mark_style_unset(GraphContext& context);

// True when all 32 bits of the 4 bytes are set.
bool is_unset_real(const uint8_t* bytes4);
// A byte holding 0xFF takes the style's byte; any other keeps its value.
void merge_style_byte(uint8_t& target, uint8_t style);
void merge_style_bytes(uint8_t* target, const uint8_t* style, int n);

}  // namespace modlib

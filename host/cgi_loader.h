// The graphics driver manager's loader, as the launcher calls it: query the manager, load
// the drivers that "CGI.CFG" lists, unload them, tell and take the metafile driver's memory.
//
// Our viewer draws itself, so "loading" only finds, reads and checks "CGI.CFG" (one driver
// name a line; blank lines and lines starting with ';' are skipped) and keeps the state the
// real manager would keep for this program: which drivers are loaded and what memory it holds.
// Status values: 0 nothing resident, 2 resident and waiting for metafile memory, 3 resident
// holding handed-over memory, 5 loaded by this program.
#pragma once

#include <cstdint>
#include <string>

#include "host/far_address.h"

namespace host {

constexpr int16_t kCgiConfigNotFound = -3031;
constexpr int16_t kCgiNothingToLoad = -3034;
constexpr int16_t kCgiBadConfig = -3032;     // "CGI.CFG" names no driver
constexpr int16_t kCgiNotResident = -3040;   // a call that needs the manager resident
constexpr int16_t kCgiMemoryTooSmall = -3041;

// Bytes the metafile driver asks for.
constexpr int32_t kCgiMetafileBytes = 48000;

struct [[gnu::packed]] CgiParameterBlock {
    int16_t status;
    FarAddress directory;     // directory of "CGI.CFG"; null: the current directory
    FarAddress memory;        // the metafile driver's memory
    int32_t memory_size;
};
static_assert(sizeof(CgiParameterBlock) == 14);

// Each call: 0, or a negative error code.
int16_t cgi_query(CgiParameterBlock& block);
// Loads the next drivers of "CGI.CFG": first those that need no memory (the metafile
// driver's need is then told by cgi_metafile_size), then, given memory of at least that
// size, the metafile driver; kCgiNothingToLoad once everything is loaded.
int16_t cgi_load(CgiParameterBlock& block);
int16_t cgi_unload(CgiParameterBlock& block);
int16_t cgi_metafile_size(CgiParameterBlock& block, int32_t& needed);
int16_t cgi_hand_memory(CgiParameterBlock& block, int32_t size);
int16_t cgi_take_memory(CgiParameterBlock& block);

// The directory of "CGI.CFG" when the current directory has none, before the user is asked
// for one: the directory CGIPATH names (when set and not empty), else the package's own
// folder when it holds the file; empty when neither applies.
std::string cgi_default_directory();

// For tests: a manager that another program left resident (status 2), or none (status 0).
void cgi_set_resident(bool resident);
// Number of drivers loaded now.
int cgi_loaded_drivers();

}  // namespace host

// The file-name dialogs of the screen: the global name that file-name fields start from,
// the message for an invalid name, the dialog that asks for a file to write (with the
// OVERWRITE question) and the F1 list of the files that match a field's pattern.
#pragma once

#include <cstdint>

namespace modlib {

constexpr int kGlobalNameLength = 30;
// Blank-padded, no terminator: the directory and pattern file-name fields start from.
char* global_file_name();

// Entries of the F1 list: the name as the directory holds it, "." after a name without a
// dot, NUL-padded. Longer names are left out of the list (and the list says so).
constexpr int kFileListBytes = 8000;
constexpr int kFileEntryBytes = 12;
constexpr int kFileListEntries = kFileListBytes / kFileEntryBytes;  // 666

// 0 when the 40-character name is valid (it is then normalized); otherwise shows
// " invalid file name:  " and the name on the message line and returns 1.
int report_invalid_file_name(char* name);

// What enter_output_file asks for besides the name.
struct OutputFileRequest {
    char extension_letter = ' ';  // the proposed name's extension (none when blank)
    const char* prompt = nullptr;
    int prompt_length = 0;
    int unit = 0;
    // The header asked for after the name, 80 characters edited in place: the file's own
    // header (its box titled with the file's name), or the job header (of_file false).
    char* header = nullptr;
    bool header_of_file = false;
    const char* start_name = nullptr;  // 40 characters; nullptr: the data file's name
};

// Asks for a file to write, starting from the data file name (or the start name) with the
// extension letter, then for the header; an existing file needs a yes to " OVERWRITE?
// (Y/N) ", and a file the module holds open (the data file) is refused with notice 15 " Do
// not overwrite ". 0 done (name holds the normalized name, 41 positions), 1 cancelled. The
// unit is left closed.
int enter_output_file(char* name, const OutputFileRequest& request);

// Results of expand_global_file_name.
constexpr int kExpandReadKey = 0;     // read another key
constexpr int kExpandLoaded = 1;      // a name was loaded into the field
constexpr int kExpandFakeKey = 2;     // return the fake key (Esc, or no list shown)

// The F1 list of a file-name field: the files matching the field's pattern (or the data
// directory); Space views a file, Enter loads it into the field, Esc leaves.
int expand_global_file_name();

}  // namespace modlib

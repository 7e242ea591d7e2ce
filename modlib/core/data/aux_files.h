// Auxiliary files: selection-condition files and transformation files in the data-file
// format, their kind table, the module's handlers that carry a transformation body, and the
// loading and saving of a named file. Asking the user for the name is the screen layer's
// part; it calls load_aux_file and save_aux_file_as with the name it got.
#pragma once

#include <cstdint>

namespace modlib {

constexpr int kAuxSelection = 1;
constexpr int kAuxTransformation = 2;
constexpr const char* kScratchSelectionName = "s567493.tmp";

struct AuxFileKind {
    int32_t type;
    const char* prompt_label;  // 24 characters
    const char* kind_word;     // 8 characters
    int16_t report_column;
    char name_letter;
};

// The kind's entry; nullptr for a kind other than 1 or 2.
const AuxFileKind* aux_file_kind(int kind);

// The name proposed for a new auxiliary file of the kind: the data file's name with its last
// three characters replaced by the kind's letter and two blanks (SURVEY.QRX: SURVEY.s).
void propose_aux_file_name(int kind, const char* data_file_name40, char* name40);

// Clears the 20 bytes of block 1; n > 0 also blanks the first 2n characters of the header.
void clear_aux_file_blocks(int n, char* header, uint8_t* block1);

// "WARNING: file " + the name + " can no longer be accessed", shown with the wait for a key.
void warn_file_inaccessible(const char* file_name40);

// 0 when the FileLayout's value size is `expected`; else the tone, " Data Point length not
// common " with the wait for a key, the value size set back to `expected`, and 1.
int match_value_size(int16_t expected);

// What load_aux_file did.
enum AuxLoad : int {
    kAuxLoaded = 0,
    kAuxBodyUnreadable = 1,  // warning shown, nothing loaded
    kAuxNotOpened = 2,       // the open's notice shown
    kAuxOtherPrecision = 3,  // message shown, the data file's stays in force
};

// Loads the named file of the kind on the unit: body into the selection condition (kind 1)
// or through the module's read handler (kind 2); the session's file name and header of the
// kind become the file's; `header80` receives its header. The unit is closed in every case.
// A file that cannot be opened is told at the message row (0: above the message line).
AuxLoad load_aux_file(int unit, int kind, const char* file_name40, char* header80,
                      int message_row = 0);

// Saves the current condition (kind 1) or the module's transformations (kind 2) under the
// name, overwriting a file of that name, with `header80` as its header; on success shows
// the kind word and "is SAVED as " with the name. 0 saved, 1 not (no file is left behind).
int save_aux_file_as(int unit, int kind, const char* file_name40, const char* header80);

}  // namespace modlib

// Opening and checking a data file, reading its cases with selection and weights, and
// writing the header and blocks of a new one.
#pragma once

#include <cstdint>

#include "modlib/core/data/data_file_format.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/session/session_block.h"
#include "modlib/core/session/user_port.h"

namespace modlib {

// What the last open_data_file found.
enum class OpenState : uint8_t {
    kOpened,
    kNotFound,
    kNotStandard,       // no magic, or too short for a header
    kWrongType,
    kTooManyVariables,
    kDamaged,           // a count, length or offset that the file cannot hold (told as not
                        // a standard file), or a transfer that failed
    kEmpty,
    kTooLarge,          // more cases than the 32-bit case count can count
};

OpenState last_open_state();
// The type found in the file at the last wrong-type refusal.
int32_t last_found_type();

// A file to open, and where its refusal is told (row 0: the two rows above the message line).
struct DataFileRequest {
    uint8_t header_only = 0;
    int message_row = 0;
    int message_column = 1;
    int unit = 3;
    int32_t expected_type = kRawDataFile;
    const char* file_name = nullptr;  // 40 characters
};

// Opens the file on the unit and checks it before anything is used: header, block table
// against the file size and the buffers, the value size (4 or 8), and for a raw-data file on
// units 1 to 4 the sizes record, the areas, the case area and any label blocks read. Reads
// blocks 1 to `blocks` (0 all; 2 in header-only mode). Result 0 with the unit at the first
// case, or 2 with the unit closed and nothing else changed: a refused file is told under its
// name at the message row ("was not found on specified disk.", "is not a ... file; it is a
// ... file.", "has too many variables - N", "is too large: ..."; an empty one on the message
// line), with the tone and a wait for a key. The file is never written.
int open_data_file(const DataFileRequest& request, int32_t& cases, int16_t& variables,
                   int& name_position, int16_t& blocks, BlockTable& block_table,
                   const BlockBuffers& buffers);

// Checks of descriptive areas (0 sound, 1 damaged), for readers of those areas.
int check_label_blocks(int16_t variables, const int16_t* counts, const int32_t* offsets,
                       const int32_t* text_offsets, int32_t label_area_size,
                       int32_t text_area_size);
int check_name_area(const uint8_t* area, int32_t size, int16_t variables);

// What read_case found.
enum CaseRead : int {
    kCaseUse = 0,   // a case to use
    kCaseSkip = 1,  // selected out, or a weight not above 0
    kCaseStop = 2,  // a read error or a break: the pass ends
};

// A case's buffer: 8 bytes for V0, then every variable's value in double precision.
constexpr int kCaseBufferBytes = 8 + kMaxVariables * 8;

// The steps of read_case out of line (cold: a pass takes them for a few of its cases): the
// break poll and the progress step, then read_polled_case; and read_polled_case, the case
// name, the values, the selection and the weight.
[[gnu::cold]] CaseRead read_gated_case(int32_t case_number, uint8_t* case_buffer);
[[gnu::cold]] CaseRead read_polled_case(int32_t case_number, uint8_t* case_buffer);

// Reads the next case of the session's data file into the buffer (8 bytes for V0, then the
// values), after the break test, and advances the progress bar to the case number. Inline:
// most cases of a pass need only their values, which the data unit has read ahead (no break
// look or progress step due, no case name, no selection, no weight), and then cost no call.
inline CaseRead read_case(int32_t case_number, uint8_t* case_buffer) {
    CaseGates& gates = case_gates();
    if (gates.polls_to_skip == 0 || case_number >= gates.progress_next) [[unlikely]]
        return read_gated_case(case_number, case_buffer);
    --gates.polls_to_skip;
    const SessionBlock& s = session_block();
    const FileLayout& l = file_layout();
    if (s.selection_on == 0 && weight_state().on == 0 && l.has_case_names == 0 &&
        s.variable_count > 0 && s.variable_count <= kMaxVariables) [[likely]] {
        const uint32_t count = uint32_t(s.variable_count) << (l.value_size == 8 ? 3 : 2);
        unit_table().transfer_count = int32_t(count);
        if (read_unit_read_ahead(s.data_unit, case_buffer + 8, count)) [[likely]] return kCaseUse;
    }
    return read_polled_case(case_number, case_buffer);
}

// Puts the data unit back at its first case.
void rewind_data_file();

// The bytes per value of the session's data file, read from its header on unit 3 into the
// FileLayout (8, or 4 for anything else), before the file itself is opened: 0, or 1 when the
// file cannot be opened or read. A unit 3 that is open stays open where it stood.
int reread_value_size();

constexpr int kDisplayNameLength = 41;

// A new file of the package's format, as its writer starts it.
struct NewDataFile {
    int unit = 0;
    int32_t type = kRawDataFile;
    int32_t cases = 0;
    int16_t variables = 0;
    const char* file_name = nullptr;     // 40 characters
    int16_t value_size = 4;
    // The report of the save, printed when report_column is above 0, the report style above
    // BRIEF and the output device open: the display name (at most 41 characters, blank or
    // NUL ended) at column 1, " saved in: " and the file name from report_column + 1, then
    // the file's header text (block 2 without its last character) and a blank line.
    const char* display_name = nullptr;
    int16_t report_column = 0;
};

// Starts the file on the unit and writes header, table and blocks. The file takes its name
// (an existing file of that name is replaced) only when the caller closes the unit after the
// rest is written; a caller that fails on the way abandons the unit, and the old file stays.
// `status` in: 999 replaces an existing file; out: 0 written, 1 exists (untouched), 3 create
// or write error (nothing is left). Result 0 written (and reported), 1 not.
int write_data_file_header(const NewDataFile& file, int16_t& blocks, BlockTable& block_table,
                           const BlockBuffers& buffers, int& status);

}  // namespace modlib

namespace modlib {

// A new raw-data file on `new_unit` (a design, a run list, surface data) whose variables are
// `n_old` chosen variables of the open data file (their numbers in `old_numbers`, with that
// file's names, missing-data codes and formats, 300 slots each) followed by `n_new` new ones.
// `names` (300 x 8), `missing` (300 values of the file's precision) and `formats` (300) hold
// the new variables in their last n_new slots on entry and the new file's order from slot 1 on
// return.
struct DesignFileRequest {
    int data_unit = 3;
    int16_t n_old = 0;
    const int16_t* old_numbers = nullptr;
    const char* old_names = nullptr;
    const uint8_t* old_missing = nullptr;
    const int16_t* old_formats = nullptr;
    int new_unit = 0;
    const char* file_name = nullptr;  // 40 characters
    int16_t n_new = 0;
    char* names = nullptr;
    uint8_t* missing = nullptr;
    int16_t* formats = nullptr;
    const char* header80 = nullptr;
    int32_t cases = 0;
    // The report of the save (see NewDataFile): the report flag times the report column.
    const char* display_name = nullptr;
    int16_t report_column = 0;
};

// Writes the file's header, blocks, long names, value labels and label texts of the chosen
// variables, and leaves the new unit at the first case for the caller's cases; the file takes
// its name when the caller closes the unit (abandon_unit after a failure keeps the old one). The session's
// variable count becomes n_old + n_new (the old one in `old_count`); the FileLayout describes
// the new file until the caller restores it with keep_file_layout(1). Result 0, or -1 with
// no file left.
int write_design_data_file(const DesignFileRequest& request, int16_t& old_count);

}  // namespace modlib

// Logical file units 1 to 9: each bound to one DOS handle and one 32-bit position. Callers
// name a unit, set the transfer count, and test 0 (done) or 1 (failed).
//   2 scratch, 3 data file, 4 graph work file, 5 auxiliary files, 6 disk output,
//   7 printer "prn", 8 "conf_qrx" and help files, 9 macro or command file.
#pragma once

#include <cstdint>

namespace modlib {

constexpr int kUnits = 9;
constexpr int32_t kMaxPiece = 32000;  // bytes per DOS call

struct UnitTable {
    int32_t transfer_position;      // position of the transfer in progress
    int32_t transfer_count;         // bytes for the next read_unit / write_unit (absolute value)
    int16_t handle[kUnits];         // -1 closed
    int32_t position[kUnits];       // next byte to read or write
    int32_t start_position[kUnits]; // first case of a data file opened on the unit
};

UnitTable& unit_table();

// The names of the units' work files, 40 characters each, blank-padded.
char (&work_file_names())[kUnits][40];

// Set after "Terminated by user" went to the output; the output line writer then drops lines.
uint8_t& output_stopped();

inline int unit_number_invalid(int unit) { return (unit < 1 || unit > kUnits) ? 1 : 0; }
int open_unit(int unit, const char* name40);
int create_unit(int unit, const char* name40);
// The one way a whole file is replaced: the unit writes a new file beside the named one,
// which takes the name only when the unit is closed; until then (and when anything fails)
// the old file stays as it was. 0, or 1 when the new file cannot be made.
int create_unit_replacing(int unit, const char* name40);
// Closes the unit; a replacing unit's file is committed to the disk and takes its name's
// place (1 when that fails: the old file stays, the new one is removed). 0 done, -1 when
// the unit was not open, 1 for an invalid unit, a failed replacement or a failed close (the
// file's last bytes may be lost).
int close_unit(int unit);
// Closes the unit after a failure: a replacing unit's new file is removed, the old one
// stays.
void abandon_unit(int unit);
// The unit (1 to 9) that holds the file of the 40-character name open, or 0 when none does:
// such a file is never created or replaced under the unit's feet.
int unit_holding(const char* name40);
// 1 while the unit writes a file that replaces another when it is closed.
int unit_is_replacing(int unit);
int read_unit(int unit, void* buffer);
// read_unit for a caller that has just polled for a break key itself.
int read_unit_polled(int unit, void* buffer);
int write_unit(int unit, const void* buffer);
int write_unit_checked(int unit, const void* buffer);
// read_unit / write_unit of `count` bytes from `position`; a count below 1 is done at once.
int read_unit_at(int unit, int32_t position, void* buffer, int32_t count);
int write_unit_at(int unit, int32_t position, const void* buffer, int32_t count);
void rewind_data_unit();
int read_handle_at(int16_t handle, int32_t position, uint32_t linear, int32_t count);
int write_handle_at(int16_t handle, int32_t position, uint32_t linear, int32_t count);
int make_work_file(int unit, int32_t size);
int reserve_work_file(int16_t handle, int32_t size);
void report_read_error();
void report_write_error();

// Closes the units and deletes the work files of units 2 and 4 that are still open: the
// file layer's part of the module's end.
void close_all_units();

}  // namespace modlib

// Logical file units 1 to 9: each bound to one DOS handle and one position. Callers name a
// unit, set the transfer count, and test 0 (done) or 1 (failed). Positions are 64-bit, so
// that a data file may hold as many cases as its 32-bit case count can count.
//   2 scratch, 3 data file, 4 graph work file, 5 auxiliary files, 6 disk output,
//   7 printer "prn", 8 "conf_qrx" and help files, 9 macro or command file.
#pragma once

#include <cstdint>

namespace modlib {

constexpr int kUnits = 9;
constexpr int32_t kMaxPiece = 32000;  // bytes per DOS call

struct UnitTable {
    int64_t transfer_position;      // position of the transfer in progress
    int32_t transfer_count;         // bytes for the next read_unit / write_unit (absolute value)
    int16_t handle[kUnits];         // -1 closed
    int64_t position[kUnits];       // next byte to read or write
    int64_t start_position[kUnits]; // first case of a data file opened on the unit
};

namespace detail {
extern UnitTable g_unit_table;
}
// Inline: a data pass reaches the table several times for every case.
inline UnitTable& unit_table() { return detail::g_unit_table; }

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
// read_unit_polled of `count` bytes (the transfer count's absolute value) when the unit has
// them read ahead, as it has for nearly every case of a data pass: inline, the same effect;
// false when it has not (read_unit_polled then reads).
inline bool read_unit_read_ahead(int unit, void* buffer, uint32_t count);
int write_unit(int unit, const void* buffer);
int write_unit_checked(int unit, const void* buffer);
// read_unit / write_unit of `count` bytes from `position`; a count below 1 is done at once.
int read_unit_at(int unit, int64_t position, void* buffer, int32_t count);
int write_unit_at(int unit, int64_t position, const void* buffer, int32_t count);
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

#include "modlib/core/dos/dos_layer.h"
#include "modlib/core/dos/read_ahead.h"

namespace modlib {

[[gnu::always_inline]] inline bool read_unit_read_ahead(int unit, void* buffer, uint32_t count) {
    if (unit_number_invalid(unit)) return false;
    UnitTable& t = unit_table();
    const int64_t at = t.position[unit - 1];
    // An error word left set fails the read: read_unit_polled reports that.
    if (dos_error_word() != 0 || !read_ahead_of_unit(unit, at, buffer, count)) return false;
    t.transfer_position = at + count;
    t.position[unit - 1] = at + count;
    return true;
}

}  // namespace modlib

// Logical file units: piecewise transfers, checked writes, work files.
#include "modlib/core/dos/units.h"

#include <cstring>
#include <string>

#include "host/dos_files.h"
#include "modlib/core/dos/dos_layer.h"
#include "modlib/core/dos/file_names.h"
#include "modlib/core/dos/read_ahead.h"
#include "modlib/core/session/user_port.h"
#include "modlib/core/output/output_device.h"
#include "modlib/core/dos/text_utils.h"
#include "modlib/core/session/session_block.h"

namespace modlib {
namespace {

// The names that the replacing units' new files take when they are closed.
struct Replacement {
    bool pending = false;
    std::string target;     // the DOS name the file takes
    std::string temporary;  // the new file's own DOS name
};
Replacement g_replacing[kUnits];

constexpr UnitTable make_table() {
    UnitTable t{};
    for (auto& h : t.handle) h = -1;
    return t;
}



int bind_unit(int unit, const char* name40, bool create) {
    if (unit_number_invalid(unit)) return 1;
    abandon_unit(unit);
    if (create && unit_holding(name40) != 0) {
        // Another unit reads or writes that file: a new one would destroy it.
        dos_error_word() = 5;
        unit_table().handle[unit - 1] = -1;
        return 1;
    }
    dos_error_word() = 0;
    drop_read_ahead(unit);
    std::string name = name_in_field(name40);
    int16_t h = create ? dos_create(name.c_str()) : dos_open(name.c_str());
    auto& t = unit_table();
    t.handle[unit - 1] = h;
    t.position[unit - 1] = 0;
    return h < 0 ? 1 : 0;
}

// Reads the transfer count's bytes at the unit's position through its read-ahead; a break
// key polled first unless the caller has just polled.
int read_transfer(int unit, uint8_t* read_to, bool poll) {
    auto& t = unit_table();
    if (unit_number_invalid(unit) || t.handle[unit - 1] < 0) return 1;
    t.transfer_position = t.position[unit - 1];
    const uint32_t count = uint32_t(t.transfer_count < 0 ? -int64_t(t.transfer_count) : t.transfer_count);
    if (count == 0) return 0;
    if (poll && user_port().poll_break_key()) return 1;
    const int16_t handle = t.handle[unit - 1];
    const uint32_t moved = read_ahead_hit(unit, handle, t.transfer_position, read_to, count)
                               ? count
                               : read_through(unit, handle, t.transfer_position, read_to, count);
    if (moved < count || dos_error_word() != 0) {
        dos_error_word() = 0;
        report_read_error();
        return 1;
    }
    t.transfer_position += count;
    t.position[unit - 1] += count;
    return 0;
}

// Writes the transfer count's bytes in pieces at the unit's position.
int write_transfer(int unit, const uint8_t* write_from) {
    auto& t = unit_table();
    if (unit_number_invalid(unit) || t.handle[unit - 1] < 0) return 1;
    int16_t handle = t.handle[unit - 1];
    t.transfer_position = t.position[unit - 1];
    int64_t remaining = t.transfer_count < 0 ? -int64_t(t.transfer_count) : t.transfer_count;
    uint32_t offset = 0;
    do {
        uint16_t piece = uint16_t(remaining > kMaxPiece ? kMaxPiece : remaining);
        uint16_t moved = dos_write_at_pointer(handle, t.transfer_position, write_from + offset, piece);
        if (moved < piece || dos_error_word() != 0) {
            // A write that stopped short without an error: DOS's word for a full disk.
            const bool full = dos_error_word() == 0;
            dos_error_word() = 0;
            if (unit != 7) warn_with_notice(full ? Notice::kDiskFull : Notice::kWriteError);
            return 1;
        }
        offset += piece;
        t.transfer_position += piece;
        remaining -= piece;
    } while (remaining > 0);
    t.position[unit - 1] += t.transfer_count < 0 ? -t.transfer_count : t.transfer_count;
    return 0;
}

bool is_output_unit(int unit) { return unit == 6 || unit == 7; }

}  // namespace

// Built at compile time: the table is reached several times for every case read, and a
// guarded local would be tested each time.
constinit UnitTable detail::g_unit_table = make_table();

char (&work_file_names())[kUnits][40] {
    static char names[kUnits][40] = {};
    static bool blank = [] {
        std::memset(names, ' ', sizeof names);
        return true;
    }();
    (void)blank;
    return names;
}

uint8_t& output_stopped() {
    static uint8_t flag = 0;
    return flag;
}


int open_unit(int unit, const char* name40) { return bind_unit(unit, name40, false); }

int create_unit(int unit, const char* name40) { return bind_unit(unit, name40, true); }

int unit_holding(const char* name40) {
    const std::string name = name_in_field(name40);
    if (name.empty()) return 0;
    const auto& t = unit_table();
    for (int unit = 1; unit <= kUnits; ++unit)
        if (t.handle[unit - 1] >= 0 && host::dos_same_file(t.handle[unit - 1], name.c_str()))
            return unit;
    return 0;
}

int create_unit_replacing(int unit, const char* name40) {
    if (unit_number_invalid(unit)) return 1;
    abandon_unit(unit);
    dos_error_word() = 0;
    if (unit_holding(name40) != 0) {
        dos_error_word() = 5;
        return 1;
    }
    Replacement& r = g_replacing[unit - 1];
    r.target = name_in_field(name40);
    const int16_t h = r.target.empty() ? int16_t(-1) : dos_create_temporary(r.target.c_str(), r.temporary);
    auto& t = unit_table();
    t.handle[unit - 1] = h;
    t.position[unit - 1] = 0;
    if (h < 0) return 1;
    r.pending = true;
    return 0;
}

int unit_is_replacing(int unit) {
    return !unit_number_invalid(unit) && g_replacing[unit - 1].pending ? 1 : 0;
}

int close_unit(int unit) {
    if (unit_number_invalid(unit)) return 1;
    drop_read_ahead(unit);
    auto& t = unit_table();
    if (t.handle[unit - 1] < 0) return -1;
    Replacement& r = g_replacing[unit - 1];
    if (!r.pending) {
        dos_error_word() = 0;
        dos_close(t.handle[unit - 1]);
        t.handle[unit - 1] = -1;
        const bool closed = dos_error_word() == 0;
        dos_error_word() = 0;
        return closed ? 0 : 1;
    }
    r.pending = false;
    dos_error_word() = 0;
    dos_commit(t.handle[unit - 1]);
    dos_close(t.handle[unit - 1]);
    t.handle[unit - 1] = -1;
    if (dos_error_word() == 0) dos_replace_file(r.temporary.c_str(), r.target.c_str());
    const bool replaced = dos_error_word() == 0;
    if (!replaced) dos_delete(r.temporary.c_str());
    dos_error_word() = 0;
    return replaced ? 0 : 1;
}

void abandon_unit(int unit) {
    if (unit_number_invalid(unit)) return;
    drop_read_ahead(unit);
    auto& t = unit_table();
    Replacement& r = g_replacing[unit - 1];
    if (t.handle[unit - 1] >= 0) dos_close(t.handle[unit - 1]);
    t.handle[unit - 1] = -1;
    if (r.pending) dos_delete(r.temporary.c_str());
    r.pending = false;
    dos_error_word() = 0;
}

int read_unit(int unit, void* buffer) {
    return read_transfer(unit, static_cast<uint8_t*>(buffer), true);
}

int read_unit_polled(int unit, void* buffer) {
    return read_transfer(unit, static_cast<uint8_t*>(buffer), false);
}

int write_unit(int unit, const void* buffer) {
    return write_transfer(unit, static_cast<const uint8_t*>(buffer));
}

int read_unit_at(int unit, int64_t position, void* buffer, int32_t count) {
    if (count <= 0) return 0;
    if (unit_number_invalid(unit)) return 1;
    auto& t = unit_table();
    t.position[unit - 1] = position;
    t.transfer_count = count;
    return read_unit(unit, buffer);
}

int write_unit_at(int unit, int64_t position, const void* buffer, int32_t count) {
    if (count <= 0) return 0;
    if (unit_number_invalid(unit)) return 1;
    auto& t = unit_table();
    t.position[unit - 1] = position;
    t.transfer_count = count;
    return write_unit(unit, buffer);
}

int write_unit_checked(int unit, const void* buffer) {
    auto& t = unit_table();
    if (user_port().poll_break_key()) {
        if (is_output_unit(unit)) {
            int32_t count = t.transfer_count;
            t.transfer_count = 2;
            if (write_unit(unit, "\r\n") != 0) {
                close_output_device();
            } else {
                t.transfer_count = 18;
                if (write_unit(unit, "Terminated by user") != 0) close_output_device();
                else output_stopped() = 1;
            }
            t.transfer_count = count;
        }
        return 1;
    }
    while (true) {
        if (write_unit(unit, buffer) == 0) return 0;
        if (!is_output_unit(unit)) return 1;
        if (user_port().handle_output_failure(unit) != 0) {
            close_output_device();
            return 1;
        }
    }
}

void rewind_data_unit() {
    auto& t = unit_table();
    int unit = session_block().data_unit;
    if (unit_number_invalid(unit)) return;
    t.position[unit - 1] = t.start_position[unit - 1];
    // A new pass reads the file afresh: it may have changed since the last one.
    drop_read_ahead(unit);
}

int read_handle_at(int16_t handle, int32_t position, uint32_t linear, int32_t count) {
    if (count < 1) return 0;
    if (user_port().poll_break_key()) return 1;
    uint16_t piece = uint16_t(count > 0xFFFF ? 0xFFFF : count);
    return dos_read_at(handle, position, linear, piece) == count ? 0 : 1;
}

int write_handle_at(int16_t handle, int32_t position, uint32_t linear, int32_t count) {
    if (count < 1) return 0;
    if (user_port().poll_break_key()) return 1;
    uint16_t piece = uint16_t(count > 0xFFFF ? 0xFFFF : count);
    return dos_write_at(handle, position, linear, piece) == count ? 0 : 1;
}

int reserve_work_file(int16_t handle, int32_t size) {
    const uint8_t byte = 0;
    if (dos_write_at_pointer(handle, size, &byte, 1) != 1 || dos_error_word() != 0) {
        dos_error_word() = 0;
        report_write_error();
        return 1;
    }
    return 0;
}

int make_work_file(int unit, int32_t size) {
    if (unit_number_invalid(unit)) return 1;
    auto& t = unit_table();
    auto& slot = work_file_names()[unit - 1];
    if (t.handle[unit - 1] >= 0) {
        close_unit(unit);
        dos_delete(name_in_field(slot).c_str());
        dos_error_word() = 0;
    }
    // The directory part of the data file name or of the work directory, then "~qrx." and
    // the unit's digit.
    const auto& s = session_block();
    std::string name;
    if (s.work_file_setting == 1)
        name.assign(s.data_file_name, size_t(directory_prefix_length(s.data_file_name, 40)));
    else if (s.work_file_setting == 2)
        name.assign(s.work_directory, size_t(directory_prefix_length(s.work_directory, 10)));
    name += "~qrx.";
    name += char('0' + unit);
    if (name.size() > sizeof slot) {
        // A name that does not fit its slot is refused, never cut into another file's name.
        warn_with_notice(Notice::kWorkFile);
        dos_error_word() = -1;
        return 1;
    }
    std::memset(slot, ' ', sizeof slot);
    std::memcpy(slot, name.data(), name.size());
    if (create_unit(unit, slot) != 0) {
        warn_with_notice(Notice::kWorkFile);
        dos_error_word() = -1;
        return 1;
    }
    if (reserve_work_file(t.handle[unit - 1], size) != 0) {
        warn_with_notice(Notice::kDiskSpace);
        return 1;
    }
    t.position[unit - 1] = 0;
    return 0;
}

void report_read_error() {
    warn_with_notice(Notice::kReadError);
}

void report_write_error() {
    warn_with_notice(Notice::kWriteError);
}

void close_all_units() {
    auto& t = unit_table();
    for (int unit : {2, 4}) {
        if (t.handle[unit - 1] >= 0) {
            close_unit(unit);
            dos_delete(name_in_field(work_file_names()[unit - 1]).c_str());
            dos_error_word() = 0;
        }
    }
    for (int unit = 1; unit <= kUnits; ++unit) close_unit(unit);
}

}  // namespace modlib

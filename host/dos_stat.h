// DOS views of host file status: attributes and packed DOS times.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <string_view>

namespace host {

// Read-only when no write permission bit is set, hidden when the name starts with "." (but
// not "." and ".."), directory as stat says, archive on regular files, system on anything
// that is neither a regular file nor a directory (devices, pipes, sockets).
uint16_t dos_attributes_of(std::string_view name, const struct stat& st);

inline bool is_read_only(const struct stat& st) { return (st.st_mode & 0222) == 0; }

// Local time as DOS packs it (time: h<<11 | m<<5 | s/2; date: (year-1980)<<9 | month<<5 |
// day), held to the range DOS can store (1980-01-01 to 2107-12-31).
void pack_dos_time(time_t moment, uint16_t& time, uint16_t& date);

}  // namespace host

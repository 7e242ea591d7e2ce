// DOS attributes and packed times from host file status.
#include "host/dos_stat.h"

#include "host/dos_files.h"

namespace host {

uint16_t dos_attributes_of(std::string_view name, const struct stat& st) {
    uint16_t attributes = 0;
    if (is_read_only(st)) attributes |= kAttrReadOnly;
    // "." and ".." start with a dot but are not hidden entries.
    if (!name.empty() && name.front() == '.' && name != "." && name != "..") {
        attributes |= kAttrHidden;
    }
    if (S_ISDIR(st.st_mode)) {
        attributes |= kAttrDirectory;
    } else if (S_ISREG(st.st_mode)) {
        attributes |= kAttrArchive;
    } else {
        attributes |= kAttrSystem;
    }
    return attributes;
}

void pack_dos_time(time_t moment, uint16_t& time, uint16_t& date) {
    struct tm local {};
    // tm_year counts from 1900, so 80 is 1980, the earliest year the packed date can hold.
    if (::localtime_r(&moment, &local) == nullptr || local.tm_year < 80) {
        time = 0;
        date = uint16_t((1u << 5) | 1u);  // 1980-01-01
        return;
    }
    // Seven bits of year reach 1980 + 127 = 2107; later times are clamped to its last moment.
    if (local.tm_year > 207) {
        time = uint16_t((23u << 11) | (59u << 5) | 29u);
        date = uint16_t((127u << 9) | (12u << 5) | 31u);  // 2107-12-31
        return;
    }
    // Seconds are halved to fit five bits: 13:45:30 packs as 26624 + 1440 + 15 = 28079.
    time = uint16_t((unsigned(local.tm_hour) << 11) | (unsigned(local.tm_min) << 5) |
                    (unsigned(local.tm_sec) / 2u));
    // tm_mon starts at 0: 2024-03-05 packs as 22528 + 96 + 5 = 22629.
    date = uint16_t((unsigned(local.tm_year - 80) << 9) | (unsigned(local.tm_mon + 1) << 5) |
                    unsigned(local.tm_mday));
}

}  // namespace host

// Date and time as DOS gives them, from the system clock or from QRX_CLOCK.
//
// QRX_CLOCK=YYYY-MM-DDTHH:MM:SS (years 1980 to 2099) makes the clock start at that moment
// and advance from it in real time, so that report headers, seeds and run orders repeat.
// The first program of a tree that reads the clock decides which clock the tree uses and
// keeps it in the arena's shared system area; its children continue that clock (they do not
// restart it). A malformed QRX_CLOCK is ignored with one line on standard error.
#pragma once

#include <cstdint>

namespace host {

struct DateTime {
    uint16_t year = 1980;
    uint8_t month = 1;       // 1-12
    uint8_t day = 1;         // 1-31
    uint8_t weekday = 2;     // 0 Sunday to 6 Saturday
    uint8_t hour = 0;
    uint8_t minute = 0;
    uint8_t second = 0;
    uint8_t hundredths = 0;  // 0-99
};

DateTime clock_now();

// Reads a QRX_CLOCK value: exactly "YYYY-MM-DDTHH:MM:SS", a real date of 1980 to 2099 and a
// time of 00:00:00 to 23:59:59. The weekday is filled in, hundredths are 0.
bool parse_clock_setting(const char* text, DateTime& moment);

// DOS's packed forms, as file dates use them: date (year - 1980) << 9 | month << 5 | day
// (years clamped to 1980..2107), time hour << 11 | minute << 5 | second / 2.
uint16_t dos_packed_date(const DateTime& t);
uint16_t dos_packed_time(const DateTime& t);

// hour * 3600 + minute * 60 + second of the current time, for random seeds.
uint32_t seconds_since_midnight();

// A steady count of milliseconds (not the date's clock: it never jumps; its grain is a few
// milliseconds), for waits that are measured in time.
int64_t steady_milliseconds();

// Waits the milliseconds asleep (no processor time), to the end even when a signal comes.
void sleep_milliseconds(int milliseconds);

// Offsets of the clock's record in shared_system_area().
constexpr uint32_t kClockAreaOffset = 0x40;
constexpr uint32_t kClockAreaBytes = 0x40;

}  // namespace host

// The clock: system time or a QRX_CLOCK start moment, shared by a program tree.
#include "host/clock.h"

#include <time.h>

#include <cerrno>

#include <cstddef>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/arena.h"

namespace host {
namespace {

// Kept in the shared system area so that children continue the parent's clock.
struct [[gnu::packed]] SharedClock {
    char magic[4];         // "QCLK"
    uint8_t from_setting;  // 1: QRX_CLOCK, 0: the system clock
    uint8_t reserved[3];
    // For QRX_CLOCK: the set moment, counted in nanoseconds of civil time since 1970-01-01
    // 00:00:00 (no time zone), minus CLOCK_MONOTONIC (one clock for all processes).
    int64_t offset_ns;
    uint8_t unused[48];
};
static_assert(sizeof(SharedClock) == kClockAreaBytes);
static_assert(offsetof(SharedClock, offset_ns) == 8);

constexpr int64_t kNanos = 1000000000;

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t days_from_civil(int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}

void civil_from_days(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    y += m <= 2;
}

unsigned days_in_month(unsigned y, unsigned m) {
    static const unsigned kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDays[m - 1];
}

bool digits(const char* text, int from, int count, unsigned& value) {
    value = 0;
    for (int i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + unsigned(text[i] - '0');
    }
    return true;
}

// "YYYY-MM-DDTHH:MM:SS" as seconds of civil time since 1970-01-01.
bool parse_setting(const char* text, int64_t& seconds) {
    if (std::strlen(text) != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':')
        return false;
    unsigned y, mo, d, h, mi, s;
    if (!digits(text, 0, 4, y) || !digits(text, 5, 2, mo) || !digits(text, 8, 2, d) ||
        !digits(text, 11, 2, h) || !digits(text, 14, 2, mi) || !digits(text, 17, 2, s))
        return false;
    if (y < 1980 || y > 2099 || mo < 1 || mo > 12 || d < 1 || d > days_in_month(y, mo) ||
        h > 23 || mi > 59 || s > 59)
        return false;
    seconds = days_from_civil(y, mo, d) * 86400 + int64_t(h) * 3600 + int64_t(mi) * 60 + s;
    return true;
}

DateTime civil_time(int64_t ns) {
    DateTime t;
    int64_t days = ns / (86400 * kNanos);
    int64_t rest = ns % (86400 * kNanos);
    if (rest < 0) {
        rest += 86400 * kNanos;
        --days;
    }
    int64_t y;
    unsigned m, d;
    civil_from_days(days, y, m, d);
    int64_t secs = rest / kNanos;
    t.year = uint16_t(y);
    t.month = uint8_t(m);
    t.day = uint8_t(d);
    t.weekday = uint8_t(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    t.hour = uint8_t(secs / 3600);
    t.minute = uint8_t(secs / 60 % 60);
    t.second = uint8_t(secs % 60);
    t.hundredths = uint8_t(rest % kNanos / 10000000);
    return t;
}

int64_t monotonic_ns() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * kNanos + ts.tv_nsec;
}

SharedClock& shared_clock() {
    auto* record = reinterpret_cast<SharedClock*>(shared_system_area() + kClockAreaOffset);
    if (std::memcmp(record->magic, "QCLK", 4) == 0) return *record;
    std::memset(record, 0, sizeof *record);
    if (const char* setting = std::getenv("QRX_CLOCK"); setting && *setting) {
        int64_t seconds = 0;
        if (parse_setting(setting, seconds)) {
            record->from_setting = 1;
            record->offset_ns = seconds * kNanos - monotonic_ns();
        } else {
            std::fprintf(stderr, "qrx: QRX_CLOCK=%s ignored: expected YYYY-MM-DDTHH:MM:SS\n",
                         setting);
        }
    }
    std::memcpy(record->magic, "QCLK", 4);
    return *record;
}

}  // namespace

DateTime clock_now() {
    const SharedClock& shared = shared_clock();
    if (shared.from_setting) return civil_time(monotonic_ns() + shared.offset_ns);
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    tm local{};
    time_t seconds = ts.tv_sec;
    localtime_r(&seconds, &local);
    DateTime t;
    t.year = uint16_t(local.tm_year + 1900);
    t.month = uint8_t(local.tm_mon + 1);
    t.day = uint8_t(local.tm_mday);
    t.weekday = uint8_t(local.tm_wday);
    t.hour = uint8_t(local.tm_hour);
    t.minute = uint8_t(local.tm_min);
    t.second = uint8_t(local.tm_sec > 59 ? 59 : local.tm_sec);  // a leap second reads as :59
    t.hundredths = uint8_t(ts.tv_nsec / 10000000);
    return t;
}

bool parse_clock_setting(const char* text, DateTime& moment) {
    int64_t seconds = 0;
    if (!text || !parse_setting(text, seconds)) return false;
    moment = civil_time(seconds * kNanos);
    return true;
}

uint16_t dos_packed_date(const DateTime& t) {
    unsigned year = t.year < 1980 ? 1980 : t.year > 2107 ? 2107 : t.year;
    return uint16_t((year - 1980) << 9 | unsigned(t.month) << 5 | t.day);
}

uint16_t dos_packed_time(const DateTime& t) {
    return uint16_t(unsigned(t.hour) << 11 | unsigned(t.minute) << 5 | t.second / 2u);
}

uint32_t seconds_since_midnight() {
    DateTime t = clock_now();
    return uint32_t(t.hour) * 3600u + uint32_t(t.minute) * 60u + t.second;
}

void sleep_milliseconds(int milliseconds) {
    if (milliseconds <= 0) return;
    timespec until{};
    clock_gettime(CLOCK_MONOTONIC, &until);
    until.tv_sec += milliseconds / 1000;
    until.tv_nsec += long(milliseconds % 1000) * 1000000L;
    if (until.tv_nsec >= 1000000000L) {
        ++until.tv_sec;
        until.tv_nsec -= 1000000000L;
    }
    // An absolute end, so that a signal in between does not lengthen the wait.
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

int64_t steady_milliseconds() {
    // The coarse clock (a few milliseconds' grain) costs a fraction of the fine one, and
    // the break poll reads it for every case of a pass.
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &ts);
    return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

}  // namespace host

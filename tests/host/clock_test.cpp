// The clock: QRX_CLOCK gives a repeatable moment that advances and that a child continues;
// DOS's packed forms; malformed settings.
//
// Weekdays checked against a calendar: 29 February 2024 was a Thursday, 1 January 2024 a
// Monday, 15 June 2030 is a Saturday.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "host/clock.h"
#include "host/environment.h"
#include "host/programs.h"
#include "tests/host/child_support.h"

namespace {

// The date and the hundredths are left out, so two results compare properly only within one day.
// 08:30:00 gives 8 * 3600 + 30 * 60 = 30600.
uint32_t seconds_of(const host::DateTime& t) {
    return uint32_t(t.hour) * 3600u + uint32_t(t.minute) * 60u + t.second;
}

// More than a second of real time, so that a running clock must have moved on by one.
void wait_over_a_second() { std::this_thread::sleep_for(std::chrono::milliseconds(1100)); }

// The clock runs on from the setting, so these checks use the fields that a short delay cannot
// change. The seconds are not compared, and the hundredths are only held to their range.
TEST(Clock, SettingGivesARepeatableDate) {
    host::env_set("QRX_CLOCK", "2024-02-29T10:00:00");
    host::DateTime t = host::clock_now();
    EXPECT_EQ(t.year, 2024);
    EXPECT_EQ(t.month, 2);
    EXPECT_EQ(t.day, 29);
    // The setting carries no weekday; it is worked out from the date, counting from Sunday as 0,
    // so Thursday is 4.
    EXPECT_EQ(t.weekday, 4);
    EXPECT_EQ(t.hour, 10);
    EXPECT_EQ(t.minute, 0);
    EXPECT_LT(t.hundredths, 100);
    // (2024 - 1980) << 9 | 2 << 5 | 29 = 22528 + 64 + 29; 10 << 11 = 20480.
    EXPECT_EQ(host::dos_packed_date(t), 22621);
    // A literal moment instead of t, whose seconds may already have moved on and would change the
    // packed value.
    EXPECT_EQ(host::dos_packed_time(host::DateTime{2024, 2, 29, 4, 10, 0, 0, 0}), 20480);
    // Whole minutes, 10 * 60 = 600, so the seconds run since the setting drop out of the division.
    EXPECT_EQ(host::seconds_since_midnight() / 60u, 600u);
}

TEST(Clock, PackedTimeHalvesTheSeconds) {
    // 23:59:59 -> 23 << 11 | 59 << 5 | 29 = 47104 + 1888 + 29.
    EXPECT_EQ(host::dos_packed_time(host::DateTime{2000, 1, 1, 6, 23, 59, 59, 0}), 49021);
    // 2107-12-31 is the last packed date: 127 << 9 | 12 << 5 | 31.
    EXPECT_EQ(host::dos_packed_date(host::DateTime{2107, 12, 31, 6, 0, 0, 0, 0}), 65439);
    // The first packed date: year 0, 1 << 5 | 1 = 33.
    EXPECT_EQ(host::dos_packed_date(host::DateTime{1980, 1, 1, 2, 0, 0, 0, 0}), 33);
}

// One second before the new year, a single tick has to carry through every field from the second
// up to the year, and the weekday goes from Sunday (0) to Monday (1).
TEST(Clock, AdvancesFromTheSettingAcrossMidnight) {
    host::env_set("QRX_CLOCK", "2023-12-31T23:59:59");
    host::DateTime start = host::clock_now();
    EXPECT_EQ(start.year, 2023);
    wait_over_a_second();
    host::DateTime later = host::clock_now();
    EXPECT_EQ(later.year, 2024);
    EXPECT_EQ(later.month, 1);
    EXPECT_EQ(later.day, 1);
    EXPECT_EQ(later.weekday, 1);
    EXPECT_EQ(later.hour, 0);
}

TEST(Clock, AChildContinuesTheParentsClock) {
    host::env_set("QRX_CLOCK", "2030-06-15T08:30:00");
    // This reading starts the parent's clock at the 2030 setting. It must come before the variable
    // is changed below, and the parent must not read the clock again before the child runs, or it
    // could take up the 1999 setting itself.
    host::DateTime parent = host::clock_now();
    ASSERT_EQ(parent.day, 15);
    // A child that restarted from its environment would show this instead.
    host::env_set("QRX_CLOCK", "1999-01-01T00:00:00");
    wait_over_a_second();
    qrx_test::TempDir dir;
    std::string out = dir.file("clock");
    std::string path;
    ASSERT_TRUE(host::find_program("arena_child", path));
    ASSERT_TRUE(host::run_program(path, {path, "clock", out}).exited_with(0));
    std::string text = qrx_test::read_file(out);
    // Ten characters of date, a space, eight of time, a space and one weekday digit make 21. The
    // fixed offsets below rely on this, so a wrong length stops the test here.
    ASSERT_EQ(text.size(), 21u) << text;
    EXPECT_EQ(text.substr(0, 11), "2030-06-15 ");
    EXPECT_EQ(text.substr(19), " 6");
    int child_seconds = std::stoi(text.substr(11, 2)) * 3600 + std::stoi(text.substr(14, 2)) * 60 +
                        std::stoi(text.substr(17, 2));
    // A lower bound only, since starting the child takes time of its own. From 30600 the wait of
    // 1.1 seconds guarantees at least 30601.
    EXPECT_GE(child_seconds, int(seconds_of(parent)) + 1);
}

TEST(Clock, SettingFormat) {
    struct Case {
        const char* text;
        bool valid;
    };
    const Case cases[] = {
        {"2024-02-29T00:00:00", true},
        {"1980-01-01T00:00:00", true},
        {"2099-12-31T23:59:59", true},
        {"2023-02-29T00:00:00", false},  // not a leap year
        {"1900-02-29T00:00:00", false},  // before 1980
        {"1979-12-31T23:59:59", false},
        {"2100-01-01T00:00:00", false},
        {"2024-13-01T00:00:00", false},
        {"2024-04-31T00:00:00", false},
        {"2024-00-10T00:00:00", false},
        {"2024-01-01T24:00:00", false},
        {"2024-01-01T23:60:00", false},
        {"2024-01-01T23:59:60", false},
        {"2024-01-01 00:00:00", false},
        {"2024-1-01T00:00:00", false},
        {"2024-01-01T00:00:00Z", false},
        {"2024-01-01T00:00", false},
        {"tomorrow", false},
        {"", false},
    };
    for (const Case& c : cases) {
        host::DateTime t;
        EXPECT_EQ(host::parse_clock_setting(c.text, t), c.valid) << c.text;
    }
    // Parsing does not involve the running clock, so here even the seconds can be compared
    // exactly.
    host::DateTime t;
    ASSERT_TRUE(host::parse_clock_setting("2030-06-15T08:30:07", t));
    EXPECT_EQ(t.year, 2030);
    EXPECT_EQ(t.month, 6);
    EXPECT_EQ(t.day, 15);
    EXPECT_EQ(t.weekday, 6);
    EXPECT_EQ(t.hour, 8);
    EXPECT_EQ(t.minute, 30);
    EXPECT_EQ(t.second, 7);
}

// The capture has to start before the first reading, which writes the message. The second reading
// must stay silent, because the comparison is with the whole captured text.
TEST(Clock, MalformedSettingIsIgnoredWithOneLine) {
    host::env_set("QRX_CLOCK", "2024-02-30T10:00:00");
    testing::internal::CaptureStderr();
    host::DateTime t = host::clock_now();
    host::clock_now();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "qrx: QRX_CLOCK=2024-02-30T10:00:00 ignored: expected YYYY-MM-DDTHH:MM:SS\n");
    // The system clock instead: this century, and a real date.
    EXPECT_GE(t.year, 2024);
    EXPECT_GE(t.month, 1);
    EXPECT_LE(t.month, 12);
    EXPECT_LE(t.weekday, 6);
}

}  // namespace

// Interrupt handler tables, the break flag and the critical-error answers.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <thread>
#include <vector>

#include "host/interrupts.h"

namespace {

using host::CriticalAnswer;
using host::Interrupt;

std::vector<int> g_calls;
void first_handler() { g_calls.push_back(1); }
void second_handler() { g_calls.push_back(2); }

TEST(Interrupts, BreakFlagIsOffAtStartAndKeepsWhatIsSet) {
    EXPECT_FALSE(host::dos_break_flag());
    host::set_dos_break_flag(true);
    EXPECT_TRUE(host::dos_break_flag());
    host::set_dos_break_flag(false);
    EXPECT_FALSE(host::dos_break_flag());
}

TEST(Interrupts, SetGivesThePreviousHandlerAndRaiseCallsTheCurrentOne) {
    for (Interrupt v : {Interrupt::kCtrlC, Interrupt::kCtrlBreak, Interrupt::kTimerTick,
                        Interrupt::kDivideError, Interrupt::kFloatingPoint}) {
        g_calls.clear();
        EXPECT_EQ(host::interrupt_handler(v), nullptr);
        EXPECT_FALSE(host::raise_interrupt(v));  // no hook: the caller's default applies
        EXPECT_EQ(host::set_interrupt_handler(v, first_handler), nullptr);
        EXPECT_EQ(host::set_interrupt_handler(v, second_handler), first_handler);
        EXPECT_TRUE(host::raise_interrupt(v));
        EXPECT_EQ(host::set_interrupt_handler(v, nullptr), second_handler);
        EXPECT_FALSE(host::raise_interrupt(v));
        EXPECT_EQ(g_calls, std::vector<int>{2});
    }
}

TEST(Interrupts, ADivisionByZeroRaisesTheDivideErrorAndGivesZero) {
    g_calls.clear();
    host::set_interrupt_handler(Interrupt::kDivideError, first_handler);
    EXPECT_EQ(host::checked_divide(32640, 640), 51);
    EXPECT_EQ(host::checked_divide(-7, 2), -3);  // towards zero, as the processor divides
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(host::checked_divide(5, 0), 0);
    EXPECT_EQ(host::checked_divide(INT32_MIN, -1), 0);
    EXPECT_EQ(g_calls, (std::vector<int>{1, 1}));
    host::set_interrupt_handler(Interrupt::kDivideError, nullptr);
}

// Values the compiler cannot fold, so that the operations happen at run time.
volatile double g_zero = 0.0, g_huge = 1e308, g_minus_one = -1.0;

TEST(Interrupts, AFloatingPointFaultReachesTheHandlerAtTheNextPoll) {
    g_calls.clear();
    host::set_interrupt_handler(Interrupt::kFloatingPoint, first_handler);
    host::clear_float_faults();
    volatile double fine = 1.0 / 3.0 + 2.5;
    (void)fine;
    EXPECT_FALSE(host::poll_float_faults());
    const struct {
        const char* what;
        double (*fault)();
    } faults[] = {
        {"division by zero", [] { return 1.0 / g_zero; }},
        {"overflow", [] { return g_huge * g_huge; }},
        {"invalid operation", [] { return std::sqrt(double(g_minus_one)); }},
    };
    for (const auto& f : faults) {
        volatile double result = f.fault();
        (void)result;
        EXPECT_TRUE(host::poll_float_faults()) << f.what;
        EXPECT_FALSE(host::poll_float_faults()) << f.what << ": the poll clears the flags";
    }
    EXPECT_EQ(g_calls, (std::vector<int>{1, 1, 1}));
    volatile double again = 1.0 / g_zero;
    (void)again;
    host::clear_float_faults();
    EXPECT_FALSE(host::poll_float_faults());
    host::set_interrupt_handler(Interrupt::kFloatingPoint, nullptr);
}

TEST(Interrupts, VectorsAreSeparate) {
    g_calls.clear();
    host::set_interrupt_handler(Interrupt::kCtrlC, first_handler);
    host::set_interrupt_handler(Interrupt::kCtrlBreak, second_handler);
    host::raise_interrupt(Interrupt::kCtrlBreak);
    host::raise_interrupt(Interrupt::kCtrlC);
    EXPECT_EQ(g_calls, (std::vector<int>{2, 1}));
    EXPECT_EQ(host::interrupt_handler(Interrupt::kTimerTick), nullptr);
}

TEST(Interrupts, TimerTickPollCallsTheHandlerOnceForTheTicksThatPassed) {
    g_calls.clear();
    host::set_interrupt_handler(Interrupt::kTimerTick, first_handler);
    EXPECT_EQ(host::poll_timer_ticks(), 0u);  // counting starts here
    // 200 ms are at least 3 ticks of 1/18.2 s.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    const uint32_t ticks = host::poll_timer_ticks();
    EXPECT_GE(ticks, 3u);
    EXPECT_EQ(host::polled_timer_ticks(), ticks);  // what the handler is told
    EXPECT_EQ(g_calls, std::vector<int>{1});
    host::set_interrupt_handler(Interrupt::kTimerTick, nullptr);
}

CriticalAnswer g_answer = CriticalAnswer::kRetry;
host::CriticalError g_seen;
CriticalAnswer answering_handler(const host::CriticalError& e) {
    g_seen = e;
    return g_answer;
}

TEST(Interrupts, CriticalErrorAnswersAreAdjustedAsDosDoes) {
    struct Case {
        CriticalAnswer answer;
        uint8_t allowed;
        CriticalAnswer result;
    };
    const uint8_t all = host::kAllowFail | host::kAllowRetry | host::kAllowIgnore;
    const Case cases[] = {
        {CriticalAnswer::kRetry, all, CriticalAnswer::kRetry},
        {CriticalAnswer::kFail, all, CriticalAnswer::kFail},
        {CriticalAnswer::kIgnore, all, CriticalAnswer::kIgnore},
        {CriticalAnswer::kAbort, all, CriticalAnswer::kAbort},
        {CriticalAnswer::kIgnore, host::kAllowFail | host::kAllowRetry, CriticalAnswer::kFail},
        {CriticalAnswer::kRetry, host::kAllowFail, CriticalAnswer::kFail},
        {CriticalAnswer::kFail, host::kAllowRetry, CriticalAnswer::kAbort},
        {CriticalAnswer::kIgnore, 0, CriticalAnswer::kAbort},
    };
    EXPECT_EQ(host::set_critical_error_handler(answering_handler), nullptr);
    for (const Case& c : cases) {
        g_answer = c.answer;
        host::CriticalError e;
        e.code = 2;
        e.drive = 1;
        e.allowed = c.allowed;
        EXPECT_EQ(host::raise_critical_error(e), c.result)
            << int(c.answer) << " allowed " << int(c.allowed);
        EXPECT_EQ(g_seen.code, 2);
        EXPECT_EQ(g_seen.drive, 1);
    }
    EXPECT_EQ(host::set_critical_error_handler(nullptr), answering_handler);
}

TEST(Interrupts, CriticalErrorWithoutAHandlerFails) {
    host::CriticalError e;
    EXPECT_EQ(host::raise_critical_error(e), CriticalAnswer::kFail);
    e.allowed = host::kAllowRetry;
    EXPECT_EQ(host::raise_critical_error(e), CriticalAnswer::kAbort);
}

}  // namespace

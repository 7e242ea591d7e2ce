// Interrupt handler tables, the break flag and the timer-tick poll.
#include "host/interrupts.h"

#include <time.h>

#include <cfenv>
#include <cstdint>

namespace host {
namespace {

// Keeps one handler pointer per interrupt and calls it directly when a caller raises the event.
// Setting, reading and raising a vector go through slot(), while the timer poll, the checked
// division and the floating-point poll detect their condition first and then use
// raise_interrupt(). Critical errors go a separate way because their handler takes an argument and
// returns an answer.
bool g_break_flag = false;
InterruptHandler g_divide_error = nullptr;
InterruptHandler g_timer_tick = nullptr;
InterruptHandler g_ctrl_break = nullptr;
InterruptHandler g_ctrl_c = nullptr;
InterruptHandler g_floating_point = nullptr;
CriticalErrorHandler g_critical = nullptr;
int64_t g_last_tick = -1;
uint32_t g_polled_ticks = 0;

// Inexact is left out because ordinary rounding, as in 1.0 / 3.0, sets it.
constexpr int kTrappedFloatFaults = FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW;

InterruptHandler& slot(Interrupt vector) {
    switch (vector) {
        case Interrupt::kDivideError: return g_divide_error;
        case Interrupt::kTimerTick: return g_timer_tick;
        case Interrupt::kFloatingPoint: return g_floating_point;
        case Interrupt::kCtrlBreak: return g_ctrl_break;
        case Interrupt::kCtrlC: break;
    }
    return g_ctrl_c;
}

// The BIOS tick count: 1,573,040 ticks a day, about 18.2 a second.
int64_t ticks_now() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    int64_t ms = int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
    // Multiplying before dividing keeps the fraction until the end: 54 ms give 0 ticks, 55 ms give
    // 1.
    return ms * 1573040 / 86400000;
}

}  // namespace

bool dos_break_flag() { return g_break_flag; }
void set_dos_break_flag(bool on) { g_break_flag = on; }

InterruptHandler set_interrupt_handler(Interrupt vector, InterruptHandler handler) {
    InterruptHandler previous = slot(vector);
    slot(vector) = handler;
    // The next poll then takes a fresh starting point, so the new handler gets no ticks from
    // before it was set.
    if (vector == Interrupt::kTimerTick) g_last_tick = -1;
    return previous;
}

InterruptHandler interrupt_handler(Interrupt vector) { return slot(vector); }

bool raise_interrupt(Interrupt vector) {
    InterruptHandler handler = slot(vector);
    if (!handler) return false;
    handler();
    return true;
}

uint32_t poll_timer_ticks() {
    int64_t now = ticks_now();
    if (g_last_tick < 0) g_last_tick = now;
    int64_t passed = now - g_last_tick;
    if (passed <= 0) return 0;
    // Both values are stored before the handler runs, so it can read the count, and a poll inside
    // it starts from this tick.
    g_last_tick = now;
    g_polled_ticks = uint32_t(passed);
    raise_interrupt(Interrupt::kTimerTick);
    return uint32_t(passed);
}

uint32_t polled_timer_ticks() { return g_polled_ticks; }

int32_t checked_divide(int32_t dividend, int32_t divisor) {
    // INT32_MIN / -1 would be 2147483648, one above the int32_t maximum; C++ leaves both cases
    // undefined, so they are caught before dividing.
    if (divisor == 0 || (divisor == -1 && dividend == INT32_MIN)) {
        raise_interrupt(Interrupt::kDivideError);
        return 0;
    }
    return dividend / divisor;
}

bool poll_float_faults() {
    bool raised = std::fetestexcept(kTrappedFloatFaults) != 0;
    // Cleared before the handler runs, so faults from its own arithmetic stay for the next poll.
    std::feclearexcept(kTrappedFloatFaults);
    if (raised) raise_interrupt(Interrupt::kFloatingPoint);
    return raised;
}

void clear_float_faults() { std::feclearexcept(kTrappedFloatFaults); }

CriticalErrorHandler set_critical_error_handler(CriticalErrorHandler handler) {
    CriticalErrorHandler previous = g_critical;
    g_critical = handler;
    return previous;
}

CriticalErrorHandler critical_error_handler() { return g_critical; }

CriticalAnswer raise_critical_error(const CriticalError& error) {
    CriticalAnswer answer = g_critical ? g_critical(error) : CriticalAnswer::kFail;
    switch (answer) {
        case CriticalAnswer::kIgnore:
            if (!(error.allowed & kAllowIgnore)) answer = CriticalAnswer::kFail;
            break;
        case CriticalAnswer::kRetry:
            if (!(error.allowed & kAllowRetry)) answer = CriticalAnswer::kFail;
            break;
        case CriticalAnswer::kAbort:
            break;
        case CriticalAnswer::kFail:
            break;
        default:
            answer = CriticalAnswer::kFail;
            break;
    }
    // Tested after the switch to catch downgraded answers too: with only kAllowRetry set, Ignore
    // becomes Fail, then Abort.
    if (answer == CriticalAnswer::kFail && !(error.allowed & kAllowFail))
        answer = CriticalAnswer::kAbort;
    return answer;
}

}  // namespace host

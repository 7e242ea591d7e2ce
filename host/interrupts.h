// The interrupt hooks the programs set, kept as in-process handler tables, and DOS's
// break-checking flag.
//
// There are no hardware interrupts here: the layer where an event happens calls the raise
// routine (the key layer for Ctrl-C and Ctrl-Break, the file layer for a critical error,
// long work for the timer tick, a checked division for the divide error, a poll of the
// floating-point exception flags for the coprocessor's exception). Handlers are per
// program: a child starts with empty tables.
#pragma once

#include <cstdint>

namespace host {

// DOS's extended break checking (BREAK ON/OFF); off at start, as DOS starts.
bool dos_break_flag();
void set_dos_break_flag(bool on);

enum class Interrupt : uint8_t {
    kDivideError = 0x00,
    kTimerTick = 0x08,
    kCtrlBreak = 0x1B,
    kCtrlC = 0x23,
    kFloatingPoint = 0x75,  // the coprocessor's exception (IRQ 13)
};

using InterruptHandler = void (*)();

// Sets the handler (nullptr: none) and returns the previous one.
InterruptHandler set_interrupt_handler(Interrupt vector, InterruptHandler handler);
InterruptHandler interrupt_handler(Interrupt vector);

// Calls the handler of the vector. False when none is set: the caller then does what
// DOS would do without a hook (for Ctrl-C, end the program).
bool raise_interrupt(Interrupt vector);

// Calls the timer-tick handler once when at least one tick (1/18.2 s) has passed since the
// last call, and returns the number of ticks that passed. For long work that animates
// something while it runs.
uint32_t poll_timer_ticks();
// The ticks that the poll now calling the timer-tick handler counted (for the handler).
uint32_t polled_timer_ticks();

// Integer division as the processor does it: a zero divisor, or a quotient that does not fit,
// raises the divide error and gives 0.
int32_t checked_divide(int32_t dividend, int32_t divisor);

// The floating-point exceptions that the coprocessor would trap: an invalid operation, a
// division by zero or an overflow since the last poll or clear. The poll clears them and,
// when any was raised, calls the floating-point handler; true when one was raised.
bool poll_float_faults();
void clear_float_faults();

// Critical error (interrupt 24h): a disk or device failure that the user may answer.
enum class CriticalAnswer : uint8_t { kIgnore = 0, kRetry = 1, kAbort = 2, kFail = 3 };

enum CriticalAllowed : uint8_t {
    kAllowFail = 0x08,
    kAllowRetry = 0x10,
    kAllowIgnore = 0x20,
};

struct CriticalError {
    uint8_t code = 0;         // 0 write-protected ... 12 general failure, as DOS numbers them
    bool disk = true;         // false: a character device such as the printer
    uint8_t drive = 0;        // for a disk error: 0 = A
    bool writing = false;
    uint8_t allowed = kAllowFail | kAllowRetry;  // CriticalAllowed bits
    char device[9] = {};      // for a device error: the 8-character device name
};

using CriticalErrorHandler = CriticalAnswer (*)(const CriticalError&);

CriticalErrorHandler set_critical_error_handler(CriticalErrorHandler handler);
CriticalErrorHandler critical_error_handler();

// Asks the handler and returns its answer, adjusted as DOS adjusts it: Ignore or Retry
// where not allowed become Fail, Fail where not allowed becomes Abort. Without a handler
// the answer is Fail (so adjusted). Abort means that the program is to end; the caller ends it.
CriticalAnswer raise_critical_error(const CriticalError& error);

}  // namespace host

// What happens after a write to the output device failed: redirect it, give it up, or end
// the module.
#include "modlib/dos/units.h"
#include "modlib/output/output_device.h"
#include "modlib/screen/message_line.h"
#include "modlib/session/session.h"
#include "modlib/session/session_block.h"

namespace modlib {
namespace {

constexpr int16_t kDeviceOff = 1;
constexpr int16_t kDeviceDisk = 2;
constexpr int kQuestionDiskFull = 6;       // " Disk output file full, redirect output to a NEW file"
constexpr int kQuestionExit = 7;           // " Do you want to exit this program"
constexpr int kQuestionPrinterMissing = 10;  // " Printer is not available, redirect output to a disk file"

// Opens the device again; 0 with `unit` naming the open unit, 1 when it went OFF.
int reopen(int& unit) {
    open_output_device();
    if (session_block().output_device == kDeviceOff || !output_is_open()) return 1;
    unit = output_device().output_unit;
    return 0;
}

}  // namespace

int handle_output_failure(int& unit) {
    auto& b = session_block();
    if (b.output_device == kDeviceOff) return 1;
    if (unit == kDiskOutputUnit) {
        close_unit(kDiskOutputUnit);
        if (ask_yes_no(kQuestionDiskFull)) return reopen(unit);
    } else if (unit == kPrinterOutputUnit) {
        if (ask_yes_no(kQuestionPrinterMissing)) {
            b.output_device = kDeviceDisk;
            return reopen(unit);
        }
    } else {
        return 1;
    }
    if (ask_yes_no(kQuestionExit)) {
        b.output_device = kDeviceOff;
        end_session(0);
        return 1;
    }
    close_output_device();
    return 1;
}

}  // namespace modlib

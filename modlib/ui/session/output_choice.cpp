// Opening the output device with the user, and what happens after a write to it failed:
// redirect it, give it up, or end the module.
#include "modlib/ui/session/output_choice.h"

#include <cstring>

#include "modlib/core/dos/file_names.h"
#include "modlib/core/dos/text_utils.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/output/display_settings.h"
#include "modlib/core/output/output_device.h"
#include "modlib/core/session/session_block.h"
#include "modlib/core/session/user_port.h"
#include "modlib/ui/screen/file_dialogs.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/session/session.h"

namespace modlib {
namespace {

constexpr char kAskPrinterOk[] = " Is printer ok?";
constexpr char kPromptOutputName[] = " Enter name of output for DISK";
// The report file starts from the data file's name with this extension, never the data
// file's own name.
constexpr char kReportExtension = 'L';

void open_printer() {
    while (open_printer_output() != 0) {
        if (!ask_yes_no_text(int(sizeof kAskPrinterOk - 1), kAskPrinterOk)) {
            output_off(kPrinterOutputUnit);
            return;
        }
    }
}

// The file's name is asked for until a file of it can be made; the job header is asked with
// it and put back on Esc.
void open_disk() {
    if (unit_table().handle[kDiskOutputUnit - 1] >= 0) {
        open_disk_output(output_file_name());
        return;
    }
    close_unit(kPrinterOutputUnit);
    auto& s = session_block();
    if (trimmed_length(s.job_header, kJobHeaderLength) == 1)
        std::memcpy(s.job_header, s.data_file_header, kJobHeaderLength);
    char kept[kJobHeaderLength];
    std::memcpy(kept, s.job_header, sizeof kept);
    for (;;) {
        char name[kFileNameLength + 1];
        OutputFileRequest request;
        request.extension_letter = kReportExtension;
        request.prompt = kPromptOutputName;
        request.prompt_length = int(sizeof kPromptOutputName - 1);
        request.unit = kDiskOutputUnit;
        request.header = s.job_header;  // the report's: the job header
        if (enter_output_file(name, request) != 0) {
            std::memcpy(s.job_header, kept, sizeof kept);
            output_off(kDiskOutputUnit);
            return;
        }
        if (open_disk_output(name) == 0) return;
        warn_with_notice(Notice::kInvalidFileName);
    }
}

// Opens the device again; 0 with `unit` naming the open unit, 1 when it went OFF.
int reopen(int& unit) {
    open_output_device();
    if (session_block().output_device == kOutputOff || !output_is_open()) return 1;
    unit = output_device().output_unit;
    return 0;
}

}  // namespace

void open_output_device() {
    apply_display_settings();
    switch (session_block().output_device) {
        case kOutputPrinter: open_printer(); break;
        case kOutputDisk: open_disk(); break;
        default: break;
    }
}

int handle_output_failure(int& unit) {
    auto& b = session_block();
    if (b.output_device == kOutputOff) return 1;
    if (unit == kDiskOutputUnit) {
        abandon_unit(kDiskOutputUnit);
        if (ask_yes_no(Question::kDiskFull)) return reopen(unit);
    } else if (unit == kPrinterOutputUnit) {
        if (ask_yes_no(Question::kPrinterMissing)) {
            b.output_device = kOutputDisk;
            return reopen(unit);
        }
    } else {
        return 1;
    }
    if (ask_yes_no(Question::kExit)) {
        b.output_device = kOutputOff;
        end_session(0);
        return 1;
    }
    close_output_device();
    return 1;
}

}  // namespace modlib

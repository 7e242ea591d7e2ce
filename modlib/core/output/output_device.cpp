// Opening, closing and writing the output device.
#include "modlib/core/output/output_device.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/printer.h"
#include "modlib/core/session/user_port.h"
#include "modlib/core/dos/text_utils.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/output/box_chars.h"
#include "modlib/core/output/report_encoding.h"
#include "modlib/core/session/notices.h"
#include "modlib/core/session/session_block.h"

namespace modlib {
namespace {

constexpr int kSystemErrorDeviceState = 1;

constexpr char kAskPrinterNotReady[] = " Printer not ready. Try again? (Y/N)";

constexpr uint8_t kStatusTimeOut = 0x01;
constexpr uint8_t kStatusIoError = 0x08;
constexpr uint8_t kStatusSelected = 0x10;
constexpr uint8_t kStatusOutOfPaper = 0x20;
constexpr uint8_t kStatusAcknowledge = 0x40;
constexpr uint8_t kStatusNotBusy = 0x80;

int ask(const char* question) {
    return user_port().ask_yes_no_text(question, int(std::strlen(question)));
}

bool unit_open(int unit) { return unit_table().handle[unit - 1] >= 0; }

void set_device(int16_t device) { session_block().output_device = device; }

// The unit's first line of output.
void opened(int unit) {
    auto& d = output_device();
    d.output_unit = int16_t(unit);
    d.lines_used = 1;
    output_stopped() = 0;
}

// An open unit is taken as the output as it is.
bool keep_open(int unit) {
    if (!unit_open(unit)) return false;
    output_device().output_unit = int16_t(unit);
    output_stopped() = 0;
    return true;
}

// What a unit whose close failed lost: the print job to a full disk, or a report or print
// job whose commit or close failed; the file is as it was before either way.
Notice output_close_notice(int unit) {
    const bool full = unit == kPrinterOutputUnit && host::printer_fault() == host::PrinterFault::kDiskFull;
    return full ? Notice::kDiskFull : Notice::kWriteError;
}

// The print file took no more of the job (which it gives back whole): no printer that could
// become ready, so the output goes off, with the notice of what happened. False for a
// printer that is only not ready.
bool print_file_failed() {
    const host::PrinterFault fault = host::printer_fault();
    if (fault != host::PrinterFault::kDiskFull && fault != host::PrinterFault::kWriteFault) return false;
    output_off(kPrinterOutputUnit);
    return true;
}

// Sends the bytes one at a time. A character that the printer does not take (its status
// afterwards is not ready) is sent again once the printer is ready, and only from there on:
// what the printer took is never sent a second time.
int write_printer(const char* text, int32_t count) {
    int32_t sent = 0;
    while (sent < count) {
        if (!printer_ready(host::printer_status())) {
            if (print_file_failed()) return 1;
            if (ask(kAskPrinterNotReady)) continue;
            output_off(kPrinterOutputUnit);
            return 0;
        }
        while (sent < count && printer_ready(host::printer_put_char(uint8_t(text[sent])))) ++sent;
    }
    return 0;
}

// The unit table's transfer count of bytes from `text` in the form reports take
// (report_encoding.h), with the transfer count set for them while it lives.
class ReportTransfer {
public:
    explicit ReportTransfer(const char* text)
        : kept_(unit_table().transfer_count),
          bytes_(encode_report_bytes(text, size_t(std::abs(kept_)), report_encoding())) {
        unit_table().transfer_count = int32_t(bytes_.size());
    }
    ~ReportTransfer() { unit_table().transfer_count = kept_; }
    ReportTransfer(const ReportTransfer&) = delete;
    ReportTransfer& operator=(const ReportTransfer&) = delete;
    const char* bytes() const { return bytes_.data(); }
    int32_t count() const { return int32_t(bytes_.size()); }

private:
    int32_t kept_;
    std::string bytes_;
};

}  // namespace

OutputDevice default_output_device() {
    OutputDevice d{};
    d.line_width = kMinLineWidth;
    d.lines_used = 1;
    d.page_number = 1;
    d.page_end[0] = '\r';
    d.page_end[1] = '\f';
    d.character_set = kCharSetGraphic;
    d.lines_per_page = 60;
    d.output_unit = kDiskOutputUnit;
    std::memcpy(d.row_label_word, "POINT   ", 8);
    std::memcpy(d.column_label_word, "    CASE", 8);
    return d;
}

OutputDevice& output_device() {
    static OutputDevice device = default_output_device();
    return device;
}

void set_output_device_defaults() { output_device() = default_output_device(); }

char (&output_file_name())[40] {
    static char name[40];
    static bool blank = [] {
        std::memset(name, ' ', sizeof name);
        return true;
    }();
    (void)blank;
    return name;
}

int output_line_width() {
    return std::clamp<int>(output_device().line_width, kMinLineWidth, kMaxLineWidth);
}

bool printer_ready(uint8_t status) {
    const bool on = (status & (kStatusSelected | kStatusAcknowledge | kStatusNotBusy)) != 0;
    const bool fault = (status & (kStatusTimeOut | kStatusIoError | kStatusOutOfPaper)) != 0;
    return on && !fault;
}

int open_printer_output() {
    if (keep_open(kPrinterOutputUnit)) return 0;
    close_unit(kDiskOutputUnit);
    char name[40];
    std::memset(name, ' ', sizeof name);
    std::memcpy(name, "prn", 3);
    if (open_unit(kPrinterOutputUnit, name) != 0) return 1;
    opened(kPrinterOutputUnit);
    return 0;
}

int open_disk_output(const char* name40) {
    if (keep_open(kDiskOutputUnit)) return 0;
    close_unit(kPrinterOutputUnit);
    std::memcpy(output_file_name(), name40, sizeof output_file_name());
    if (create_unit_replacing(kDiskOutputUnit, output_file_name()) != 0) return 1;
    opened(kDiskOutputUnit);
    return 0;
}

int output_is_open() {
    switch (session_block().output_device) {
        case kOutputDisk: return unit_open(kDiskOutputUnit) ? 1 : 0;
        case kOutputPrinter: return unit_open(kPrinterOutputUnit) ? 1 : 0;
        default: return 0;
    }
}

void output_off(int unit) {
    set_device(kOutputOff);
    if (close_unit(unit) > 0) warn_with_notice(output_close_notice(unit));
    user_port().close_progress_bar();
}

void close_output_device() {
    const int unit = output_device().output_unit;
    output_off(unit == kPrinterOutputUnit ? kPrinterOutputUnit : kDiskOutputUnit);
}

int output_write(const char* text) {
    const int16_t device = session_block().output_device;
    if (device == kOutputOff) return 0;
    auto& d = output_device();
    if (user_port().poll_break_key()) {
        output_off(d.output_unit == kPrinterOutputUnit ? kPrinterOutputUnit : kDiskOutputUnit);
        return 0;
    }
    if (device == kOutputDisk && d.output_unit == kDiskOutputUnit && unit_open(kDiskOutputUnit)) {
        const ReportTransfer report(text);
        return write_unit_checked(kDiskOutputUnit, report.bytes());
    }
    if (device == kOutputPrinter && d.output_unit == kPrinterOutputUnit) {
        const ReportTransfer report(text);
        return write_printer(report.bytes(), report.count());
    }
    user_port().show_system_error(kSystemErrorDeviceState);
    return 1;
}

}  // namespace modlib

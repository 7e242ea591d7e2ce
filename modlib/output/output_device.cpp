// Opening, closing and writing the output device.
#include "modlib/output/output_device.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "host/printer.h"
#include "modlib/dos/library_hooks.h"
#include "modlib/dos/text_utils.h"
#include "modlib/dos/units.h"
#include "modlib/output/box_chars.h"
#include "modlib/session/session_block.h"

namespace modlib {
namespace {

constexpr int kNoticeInvalidFileName = 1;
constexpr int kSystemErrorDeviceState = 1;

constexpr char kAskPrinterOk[] = " Is printer ok?";
constexpr char kAskPrinterNotReady[] = " Printer not ready. Try again? (Y/N)";
constexpr char kPromptOutputName[] = " Enter name of output for PRINTER";

constexpr uint8_t kStatusTimeOut = 0x01;
constexpr uint8_t kStatusIoError = 0x08;
constexpr uint8_t kStatusSelected = 0x10;
constexpr uint8_t kStatusOutOfPaper = 0x20;
constexpr uint8_t kStatusAcknowledge = 0x40;
constexpr uint8_t kStatusNotBusy = 0x80;

uint8_t host_status(int) { return host::printer_status(); }
uint8_t host_put_char(int, uint8_t c) { return host::printer_put_char(c); }

int ask(const char* question) {
    auto f = output_hooks().ask_yes_no;
    return f ? f(question, int(std::strlen(question))) : 0;
}

bool unit_open(int unit) { return unit_table().handle[unit - 1] >= 0; }

void set_device(int16_t device) { session_block().output_device = device; }

void apply_display_settings_here() {
    if (auto f = output_hooks().apply_display_settings) f();
    else choose_box_char_set(output_device().character_set);
}

void opened(int unit) {
    auto& d = output_device();
    d.output_unit = int16_t(unit);
    d.lines_used = 1;
    output_stopped() = 0;
}

void open_printer() {
    if (unit_open(kPrinterOutputUnit)) {
        output_device().output_unit = kPrinterOutputUnit;
        output_stopped() = 0;
        return;
    }
    close_unit(kDiskOutputUnit);
    char name[40];
    std::memset(name, ' ', sizeof name);
    std::memcpy(name, "prn", 3);
    while (open_unit(kPrinterOutputUnit, name) != 0) {
        if (!ask(kAskPrinterOk)) {
            output_off(kPrinterOutputUnit);
            return;
        }
    }
    opened(kPrinterOutputUnit);
}

void open_disk() {
    if (unit_open(kDiskOutputUnit)) {
        output_device().output_unit = kDiskOutputUnit;
        output_stopped() = 0;
        return;
    }
    close_unit(kPrinterOutputUnit);
    auto& s = session_block();
    if (trimmed_length(s.job_header, kJobHeaderLength) == 1)
        std::memcpy(s.job_header, s.data_file_header, kJobHeaderLength);
    char kept[kJobHeaderLength];
    std::memcpy(kept, s.job_header, sizeof kept);
    auto enter = output_hooks().enter_output_file;
    for (;;) {
        const int cancelled =
            enter ? enter(output_file_name(), s.job_header, kPromptOutputName,
                          int(sizeof kPromptOutputName - 1))
                  : 1;
        if (cancelled) {
            std::memcpy(s.job_header, kept, sizeof kept);
            output_off(kDiskOutputUnit);
            return;
        }
        if (create_unit(kDiskOutputUnit, output_file_name()) == 0) break;
        hooked_beep_times(1);
        hooked_show_notice(kNoticeInvalidFileName);
    }
    opened(kDiskOutputUnit);
}

// Sends the bytes one at a time. A character that the printer does not take (its status
// afterwards is not ready) is sent again once the printer is ready, and only from there on:
// what the printer took is never sent a second time.
int write_printer(const char* text, int32_t count) {
    const int port = session_block().printer_port;
    auto& p = printer_port();
    int32_t sent = 0;
    while (sent < count) {
        if (!printer_ready(p.status(port))) {
            if (ask(kAskPrinterNotReady)) continue;
            output_off(kPrinterOutputUnit);
            return 0;
        }
        while (sent < count && printer_ready(p.put_char(port, uint8_t(text[sent])))) ++sent;
    }
    return 0;
}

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

OutputHooks& output_hooks() {
    static OutputHooks hooks;
    return hooks;
}

PrinterPort& printer_port() {
    static PrinterPort port{host_status, host_put_char};
    return port;
}

bool printer_ready(uint8_t status) {
    const bool on = (status & (kStatusSelected | kStatusAcknowledge | kStatusNotBusy)) != 0;
    const bool fault = (status & (kStatusTimeOut | kStatusIoError | kStatusOutOfPaper)) != 0;
    return on && !fault;
}

void open_output_device() {
    apply_display_settings_here();
    switch (session_block().output_device) {
        case kOutputPrinter: open_printer(); break;
        case kOutputDisk: open_disk(); break;
        default: break;
    }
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
    close_unit(unit);
    if (auto f = output_hooks().close_progress_bar) f();
}

void close_output_device() {
    const int unit = output_device().output_unit;
    output_off(unit == kPrinterOutputUnit ? kPrinterOutputUnit : kDiskOutputUnit);
}

void install_output_device_hooks() { library_hooks().close_output_device = close_output_device; }

int output_write(const char* text) {
    const int16_t device = session_block().output_device;
    if (device == kOutputOff) return 0;
    auto& d = output_device();
    if (hooked_poll_break_key()) {
        output_off(d.output_unit == kPrinterOutputUnit ? kPrinterOutputUnit : kDiskOutputUnit);
        return 0;
    }
    if (device == kOutputDisk && d.output_unit == kDiskOutputUnit && unit_open(kDiskOutputUnit))
        return write_unit_checked(kDiskOutputUnit, text);
    if (device == kOutputPrinter && d.output_unit == kPrinterOutputUnit) {
        const int32_t count = std::abs(unit_table().transfer_count);
        return write_printer(text, count);
    }
    if (auto f = output_hooks().show_system_error) f(kSystemErrorDeviceState);
    return 1;
}

}  // namespace modlib

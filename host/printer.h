// The printer device "prn" as a print spool: with QRX_PRINTER set, the command it names
// (split into words at blanks, run without a shell; a program without a "/" is looked for in
// the absolute folders of PATH only) is fed the spooled bytes through a pipe when the spool
// is closed; else the bytes are appended to the file QRX_PRN_FILE (default "qrx_prn.txt" in
// the current directory). BIOS character output goes to the same spool. What goes to the
// spool between its opening and its closing is one job: a job that cannot be written whole
// to the file (a full disk, a failed write, commit or close) is taken out of it again, so
// that the file holds only whole jobs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace host {

// BIOS printer status bits.
constexpr uint8_t kPrinterReady = 0x90;   // not busy, selected
constexpr uint8_t kPrinterIoError = 0x08;

// The file the spool appends to, or empty when a command (QRX_PRINTER) takes the bytes.
std::string printer_spool_file();

// kPrinterReady when the target can be opened (the command is found and executable, or
// the file can be written), else kPrinterIoError.
uint8_t printer_status();

// Why the spool's job failed: its target could not be opened or its command could not run or
// failed (not ready), the file's disk is full, or a write, the commit or the close of the
// file failed. kNone while the job goes well; it stays after the close until the next open.
enum class PrinterFault : uint8_t { kNone, kNotReady, kDiskFull, kWriteFault };
PrinterFault printer_fault();

// Opens the spool (a no-op when it is open): 0, or -1 when the target cannot be opened.
int printer_open();
// Adds bytes to the spool, opening it first when needed: 0, or -1 (also for every write to
// a job that failed before).
int printer_write(const void* bytes, size_t count);
// BIOS character output: the character to the spool; the printer status after it.
uint8_t printer_put_char(uint8_t ch);
// Closes the spool: the file is committed and closed, or the command is run with the bytes
// on its standard input. 0, or -1 when the job failed (printer_fault says why).
// The spool is also closed at exit.
int printer_close();

}  // namespace host

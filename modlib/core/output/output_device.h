// The output device of printed reports: OFF, a DISK file on unit 6 named by the user, or the
// PRINTER "prn" on unit 7; its record (page fields that "conf_qrx" carries, then the layout
// fields of the printed table), opening and closing it, and writing bytes to it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace modlib {

constexpr int kDiskOutputUnit = 6;
constexpr int kPrinterOutputUnit = 7;

constexpr int16_t kMinLineWidth = 79;
constexpr int16_t kMaxLineWidth = 220;
constexpr int16_t kPageEndCrLf = 2573;  // bytes CR LF
constexpr int16_t kPageEndCrFf = 3085;  // bytes CR FF
constexpr int16_t kCharSetPlain = 1;
constexpr int16_t kCharSetGraphic = 2;
constexpr int16_t kHeaderLines = 4;     // lines used right after a page header

struct [[gnu::packed]] OutputDevice {
    int16_t line_width;            // 79 to 220
    int16_t lines_used;            // on the current page; 4 after a header, 1 after opening
    int16_t page_number;           // 1 to 999
    char page_end[2];              // CR LF or CR FF
    int16_t character_set;         // kCharSetPlain or kCharSetGraphic
    int16_t lines_per_page;        // default 60
    int16_t output_unit;           // 6 or 7
    // Layout of the printed results table, computed by the results sheet.
    uint8_t column_numbering[2];   // low byte: columns headed by their numbers
    uint8_t row_numbering[2];      // low byte: rows labelled by their numbers
    int16_t left_border_column;    // frame bar between the row labels and the table
    int16_t title_column;          // first column of the titles in framed header lines
    int16_t sheet_column_a;
    int16_t cell_width;            // one table column with its separator
    int16_t sheet_column_b;
    int16_t row_label_length;
    int16_t text_cell_length;
    int16_t column_label_length;
    int16_t right_border_column;   // the frame's right bar
    char row_label_word[8];        // "POINT   " at first
    char column_label_word[8];     // "    CASE" at first
};
static_assert(sizeof(OutputDevice) == 52);
static_assert(offsetof(OutputDevice, page_end) == 6);
static_assert(offsetof(OutputDevice, output_unit) == 12);
static_assert(offsetof(OutputDevice, left_border_column) == 18);
static_assert(offsetof(OutputDevice, cell_width) == 24);
static_assert(offsetof(OutputDevice, right_border_column) == 34);
static_assert(offsetof(OutputDevice, row_label_word) == 36);
static_assert(offsetof(OutputDevice, column_label_word) == 44);

// The program's record, with the defaults of a session without "conf_qrx".
OutputDevice default_output_device();
OutputDevice& output_device();
void set_output_device_defaults();

// The 40-character name of the disk output file, blank-padded.
char (&output_file_name())[40];

// The line width clamped to 79..220, as every writer uses it.
int output_line_width();

// Selected or acknowledge or not busy, and no time-out, I/O error or paper out.
bool printer_ready(uint8_t status);

// The printer "prn" on unit 7 as the output (the disk unit closed first; an open unit 7 is
// kept): 0, or 1 when the printer cannot be opened.
int open_printer_output();
// A new file of the 40-character name on unit 6 as the output, the name kept as the disk
// output file's (an open unit 6 is kept): 0, or 1 when the file cannot be created. The report
// replaces a file of that name when the unit is closed; after a failed write the old file
// stays.
int open_disk_output(const char* name40);

// 1 when the device is DISK or PRINTER and the unit of that device has a handle.
int output_is_open();
// Device OFF, the unit closed (a report or print job that its close could not put on the
// disk whole is told with " Disk full" or " Internal write error "), an open progress bar
// closed.
void output_off(int unit);
// Closes whatever unit the output uses and switches it OFF.
void close_output_device();

// Writes the unit table's transfer count of bytes of the text to the device: 0 done (or
// nothing to do), 1 when the write failed.
int output_write(const char* text);

}  // namespace modlib

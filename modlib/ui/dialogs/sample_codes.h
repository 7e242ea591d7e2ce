// The sample codes window: one entry line per list of codes (one to eight lists, each tied
// to a coding variable) in a small language of codes and ranges, and on request the codes
// that occur in the data file, shown with their value labels (F1) or written into the line
// ("*"). The caller owns the lists; their texts and end positions outlast a call, so the
// last text is shown again when the window opens again.
//
// The language: decimal codes separated by blanks; a-b for every code from a to b (b
// greater than a, blanks allowed around "-"); "~" changes the sign of the code after it;
// "*" anywhere stands for all codes found in the data file; codes keep the order entered.
#pragma once

#include <cstdint>

namespace modlib {

constexpr int kCodeLists = 8;
constexpr int kCodeListRoom = 500;
constexpr int kCodeLineCells = 56;    // the 56th holds the end mark
constexpr int kCodeTextLength = 55;   // characters kept of a list's text
constexpr int kScanRoom = 500;
constexpr int kMaxSampleNumber = 32000;  // codes and case numbers that name samples
// The values that the scan of the data file takes as codes; "*" cannot list any other.
constexpr float kLowestScannedCode = -99.0f;
constexpr float kHighestScannedCode = 999.0f;

// A value of a coding variable that the scan takes (truncated) as a code.
inline bool scanned_code_value(float value) {
    return value >= kLowestScannedCode && value <= kHighestScannedCode;
}

struct SampleCodeLists {
    const char* variable_names = nullptr;  // 8 characters per variable, by variable number
    int16_t list_count = 1;                // 1 to 8
    int16_t rows[kCodeLists] = {};         // out: the screen row of each entry line
    int16_t codes[kCodeLists][kCodeListRoom] = {};  // out: the codes in the order entered
    char texts[kCodeLists][kCodeLineCells] = {};    // the typed texts, kept by the caller
    int16_t end_positions[kCodeLists] = {1, 1, 1, 1, 1, 1, 1, 1};  // one past each text
    int16_t variables[kCodeLists] = {};    // the coding variable of each list (1-based)
    int16_t counts[kCodeLists] = {};       // out: codes of each list, cleared on entry
    int16_t capacity[kCodeLists] = {};     // most codes a list may hold
    int16_t max_code = 999;                // largest code accepted
    uint8_t scan_ok = 1;                   // cleared when reading the file for codes fails
    // The process-analysis module shows the window hint also with a single list.
    bool window_hint_always = false;
};

// The distinct codes of a coding variable found in the data file (ascending after a
// review), with their value labels (blanks for none).
struct ScannedCodes {
    int16_t limit = kScanRoom;  // most codes collected
    int16_t count = 0;
    int16_t codes[kScanRoom] = {};
    char labels[kScanRoom][8] = {};
    bool stopped_at_limit = false;
    int32_t outside_range = 0;  // cases whose code (a number) lies outside -99 to 999
};

// The window. 0 when the user confirmed with Enter and every list holds codes, 1 on Esc
// (the current list's count is 0 then). The codes of a call that ended with 0 are the ones
// to take.
int enter_sample_codes(SampleCodeLists& lists, ScannedCodes& scanned);

// Reads the variable's codes from the data file: values from -99 to 999, truncated toward
// zero, each distinct one once, at most scanned.limit of them; the cases with a number outside
// that range counted. 0 when the pass ended, 1 when a case could not be read (or the user
// broke off).
int scan_sample_codes(int row, int variable, ScannedCodes& scanned);

// The window of scanned codes between rows top and bottom of columns 62 to 79; when they do
// not fit the user browses them (first_shown is the first code shown, 1-based, in and out).
// `row` is the current list's row, whose frame `frame` redraws.
void draw_code_window(int bottom, int top, const ScannedCodes& scanned, const char* name8,
                      int16_t& first_shown, int row);

// Blanks columns 62 to 79 of rows top to bottom in the normal colour.
void clear_code_rows(int top, int bottom);

}  // namespace modlib

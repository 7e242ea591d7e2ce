// The cases of an analysed central composite experiment: every case of the open data file
// through the case selection and the weight into the response-surface layout of the design
// work area, each run recognised as a cube, star or centre point from its coded levels,
// with the checks of the block codes, the centre and design points and the response.
#pragma once

#include <cstdint>

namespace design {

enum RsmCaseError : int16_t {
    kRsmNoError = 0,
    kRsmNoVariance = 2,
    kRsmReadFailed = 3,
    kRsmTooFewCases = 4,
    kRsmInvalidBlockCount = 5,   // the cube blocks are not 1, 2 or 4 numbered from 1
    kRsmInvalidCentrePoints = 6,
    kRsmInvalidDesignPoints = 7,
    kRsmStarBlockMixed = 8,      // star points outside the last block, or cube points in it
};

// What the last reading found besides the counters of the case block and the design
// request: the last warning (1 invalid design codes, 2 invalid block codes, 3 more than
// 208 valid cases) and each warning met, and the error.
struct RsmReading {
    int16_t warning = 0;
    int16_t error = kRsmNoError;
    bool invalid_codes = false;
    bool invalid_blocks = false;
    bool too_many = false;
};

// Reads all cases; sets the points, centre points, blocks, star distance and order of the
// request (the order only after a reading without error).
RsmReading read_rsm_cases();

// The warning lines and the error message of a reading, with one warning tone; nothing for
// a clean reading. `after_blocking`: the invalid design codes were reported already.
void show_rsm_case_messages(const RsmReading& reading, bool after_blocking);

}  // namespace design

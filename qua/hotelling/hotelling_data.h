// The Hotelling T² procedure's records: what the user defined (observation mode and
// standards source live in the chart options), and the arrays of the computation that the
// data pass fills and the procedure screen and its tables read. Both keep their values for
// the module's run; the work area is valid from the end of a data pass to the next one.
#pragma once

#include <cstdint>

#include "modlib/core/data/data_file_format.h"

namespace qua {

constexpr int kT2Variables = 10;
constexpr int kT2Samples = 200;
constexpr int kT2Pairs = kT2Variables * (kT2Variables + 1) / 2;
constexpr int kT2MaxSampleSize = 32000;
constexpr int kT2MaxCode = 32000;
constexpr int kFileNameChars = 40;

// Observation modes and standards sources (the chart options' words).
constexpr int16_t kT2Samples1 = 1;      // several observations per sample
constexpr int16_t kT2Individuals = 2;   // individual observations
constexpr int16_t kT2FromData = 1;
constexpr int16_t kT2FromFile = 2;

struct HotellingDefinition {
    int16_t measurement_count = 0;
    int16_t measurements[kT2Variables] = {};  // 1-based variable numbers
    int16_t identifier_count = 0;
    int16_t identifier = 0;
    int16_t code_count = 0;
    int16_t codes[kT2Samples] = {};           // mode 2: the case numbers after a pass
    char matrix_name[kFileNameChars];
    char matrix_header[modlib::kHeaderTextLength];
    int32_t matrix_cases = 0;
    int32_t matrix_variables = 0;
    int16_t not_correlation = 0;              // the file's matrix kind was not 1
    HotellingDefinition();
};

HotellingDefinition& hotelling_definition();

// Element (i, j) of a packed symmetric matrix, 1-based i and j, as a 0-based offset.
inline int packed(int i, int j) {
    return i >= j ? i * (i - 1) / 2 + j - 1 : j * (j - 1) / 2 + i - 1;
}

struct HotellingWorkArea {
    float n[kT2Samples];
    float mean[kT2Variables][kT2Samples];
    float ss[kT2Variables][kT2Samples];
    float cp[kT2Pairs][kT2Samples];
    double m[kT2Variables];   // standard means
    double v[kT2Variables];   // variances
    double p[kT2Pairs];       // S, then S⁻¹
    double q[kT2Pairs];       // S before the inversion
    float t2[kT2Samples];
};

HotellingWorkArea& hotelling_work();

}  // namespace qua

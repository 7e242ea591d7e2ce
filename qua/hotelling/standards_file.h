// The standards matrix file of the Hotelling chart: a data file of the matrix type whose
// block 6 holds the standard means and whose body is the lower triangle of the matrix row
// by row, correlations below the diagonal and standard deviations on it. Its variables are
// matched to the measurement variables by name, so that the file's order need not be the
// user's.
#pragma once

#include <cstdint>

#include "modlib/core/data/data_file_format.h"
#include "qua/hotelling/hotelling_data.h"

namespace qua {

constexpr int kStandardsUnit = 4;
constexpr int kStandardsSaveUnit = 2;
constexpr int16_t kCorrelationKind = 1;

// What a standards file's header and blocks hold.
struct StandardsFile {
    int32_t cases = 0;
    int32_t variables = 0;
    int16_t value_size = 4;
    int16_t kind = 0;  // the matrix kind: the tenth 16-bit word of block 1
    char header[modlib::kHeaderTextLength];
    char names[modlib::kMaxVariables][modlib::kVariableNameLength];
    double means[modlib::kMaxVariables];
};

// Reads the header and blocks of the named file on unit 4 and closes it again; the data
// file's value size stays in force. 0 read, 2 refused (the library told the user).
int open_standards_file(const char* name40, int message_row, StandardsFile& file);

// The file's variable (1-based) of each measurement variable, found by name: 0 when all
// were found, else the position (1-based) in the definition of the first one missing.
int match_standard_variables(const StandardsFile& file, const HotellingDefinition& d,
                             int (&index)[kT2Variables]);

// The data pass's read of the chosen file, opened again for every pass: the standard means
// into w.m and the standard deviations and correlations into w.q (packed, the measurement
// variables' order). 0 read; 1 refused, told with the tone (also for a mean or a matrix value
// that is not a finite number; nothing is then taken).
int read_standards_matrix(const HotellingDefinition& d, int message_row, HotellingWorkArea& w);

// The means and the covariance matrix (packed) of p variables saved as a standards file:
// kind 1, 8-byte values, correlations and standard deviations in the body.
struct StandardsSave {
    const char* name40 = nullptr;
    const char* header80 = nullptr;
    int32_t cases = 0;
    int16_t p = 0;
    const int16_t* variables = nullptr;  // the data file's numbers
    const double* means = nullptr;
    const double* covariances = nullptr;  // packed
    int16_t report_row = 0;               // the save's report line (0: none)
};

// 0 saved, 1 not (no file is left behind, an old one of the name stays).
int write_standards_matrix(const StandardsSave& save);

}  // namespace qua

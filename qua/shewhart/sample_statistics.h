// The records of a data reduction: the sample statistics (variable roles, grand accumulators
// and per-sample arrays), the sample codes, the case counters, and the module's buffers of
// the open data file (names and missing-data codes) that the start panel fills.
#pragma once

#include <cstdint>

#include "modlib/core/data/data_file.h"
#include "modlib/ui/dialogs/sample_codes.h"
#include "modlib/ui/session/start_panel.h"

namespace qua {

constexpr int kSampleRoom = 1000;       // per-sample arrays
constexpr int kMaxSampleCodes = 999;    // codes of raw input
constexpr int kMaxCaseSamples = 500;    // samples of summary input and attribute charts
constexpr int kGrandSlots = 300;

// Samples are numbered from 1; sample i is element i - 1 of the arrays.
struct SampleStatistics {
    int16_t measurement_variable = 0;  // measurements, sample means, or counts (1-based)
    int16_t code_variable = 0;         // sample identifiers of raw input
    int16_t dispersion_variable = 0;   // summary input: ranges, standard deviations, variances
    int16_t size_variable = 0;         // summary input and attribute charts: sample sizes
    int16_t variable_list[modlib::kMaxVariables] = {};  // the special charts' variables
    // Running mean and sum of squared deviations of all observations; after a raw-input
    // pass grand_spread[0] is their standard deviation.
    double grand_mean[kGrandSlots] = {};
    double grand_spread[kGrandSlots] = {};
    uint8_t case_buffer[modlib::kCaseBufferBytes] = {};
    float sample_min[kSampleRoom] = {};
    float sample_max[kSampleRoom] = {};
    float sample_mean[kSampleRoom] = {};
    float sample_dispersion[kSampleRoom] = {};  // range, standard deviation or variance
    float sample_n[kSampleRoom] = {};
};

// With raw input the codes chosen in the code window, in the order entered (sample i is the
// cases whose code equals codes[i - 1]); otherwise the case number of each sample.
struct SampleCodeTable {
    int16_t code_count = 0;
    int16_t codes[kMaxSampleCodes] = {};
};

struct CaseTally {
    int16_t code_list_count = 0;  // variables in the sample-identifier list (0 or 1)
    int32_t cases_read = 0;       // repetitions of weighted cases included
    int32_t cases_used = 0;       // cases that became observations or samples
    double cases_distinct = 0;    // cases read from the file, each once
    double spare_sum = 0;
    // Raw input: measured cases left out because their code lies outside -99 to 999 (where
    // the code window lists codes) and none of the samples' codes is theirs.
    int32_t codes_out_of_range = 0;
};

SampleStatistics& sample_statistics();
SampleCodeTable& sample_code_table();
CaseTally& case_tally();
// The code window's lists of the chart definitions (their texts kept for the whole run) and
// the codes it found in the data file.
modlib::SampleCodeLists& chart_code_lists();
modlib::ScannedCodes& chart_scanned_codes();

// The module's buffers of the open data file: the start panel reads its names and
// missing-data codes into them.
modlib::DataFileWork& chart_data_file();
// The 8-character name of variable v (1-based) of the open file; blanks outside it.
const char* variable_name(int v);

}  // namespace qua

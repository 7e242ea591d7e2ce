// The records of the gage repeatability and reproducibility study: the study (mode, numbers
// of operators, parts and trials, the variables of the four roles), the code lists of the
// three factors, and the cells (one measurement per operator, trial and part, numbered
// operator slowest, then trial, then part fastest) with the study's summary.
#pragma once

#include <cstdint>
#include <string>

namespace process {

constexpr int16_t kGenerateDesign = 1;
constexpr int16_t kAnalyseStudy = 2;
constexpr int32_t kMostCells = 1800;
constexpr int kMostCodes = 300;
constexpr int kOperatorFactor = 0, kPartFactor = 1, kTrialFactor = 2;
// Where the results menu and its commands talk to the user.
constexpr int kRRResultsMessageRow = 19;

struct RRStudy {
    int16_t mode = kGenerateDesign;
    int16_t operators = 2;   // O
    int16_t parts = 10;      // P
    int16_t trials = 2;      // T
    int16_t measure_variable = 0;
    int16_t operator_variable = 0;
    int16_t part_variable = 0;
    int16_t trial_variable = 0;
    int16_t measure_chosen = 0;
    int16_t operator_chosen = 0;
    int16_t part_chosen = 0;
    int16_t trial_chosen = 0;   // the trial variable is optional
    float average_statistic = 0.0f;  // of the range and sigma charts
    float statistic_sigma = 0.0f;
    int16_t points_per_group = 0;
};

struct RRCodeTable {
    int16_t count[3] = {};                 // operator, part, trial codes
    int16_t code[3][kMostCodes] = {};      // code j of factor f: level j
};

struct RRCellArray {
    float measurement[kMostCells] = {};    // the missing pattern until a case fills the cell
    int16_t index[3][kMostCells] = {};     // operator, part and trial index of each cell
    double grand_mean = 0.0;
    double sd = 0.0;                       // divisor N - 1
    int32_t filled = 0;
    int32_t copies = 0;                    // cases read, weighted copies counted
    double distinct_cases = 0.0;
};

RRStudy& rr_study();
RRCodeTable& rr_codes();
RRCellArray& rr_cells();

// The cell (1-based) of operator i, trial t and part p (1-based) of O x P x T.
inline int32_t rr_cell_number(int i, int t, int p, int parts, int trials) {
    return int32_t(i - 1) * trials * parts + int32_t(t - 1) * parts + p;
}

// Cells 1 .. O P T laid out with their indices (operator, trial, part fastest); the
// measurements missing.
void lay_out_rr_cells(RRCellArray& cells, int operators, int parts, int trials);

// The variable of a factor's role (0 when none is chosen).
int rr_factor_variable(int factor);

// The value label of a level's code for the factor's variable: true with its 8 characters
// when it has one that is not blank.
bool rr_code_label(int factor, int level, char label8[8]);

// A level's code as the charts and sheets name it: its value label, else the code written 5
// wide (8 characters, blank-padded).
void rr_code_text(int factor, int level, char text8[8]);

// What the start screen forgets: the role-variable choices and the code counts.
void forget_gage_choices();

}  // namespace process

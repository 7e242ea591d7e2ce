// The moving-average procedure's chart table: per sample the chart statistic (the CUSUM sum,
// the moving average or the EWMA), the sample's mean, sigma and N, and its lower and upper
// limit (for CUSUM the arms of the V-mask), with the texts of its listing. Its computation
// from the reduced samples, the V-mask's placement, and the chart summary in the results
// sheet with F1 marking the samples out of control.
#pragma once

#include <cstdint>

namespace qua {

constexpr int kMaColumns = 6;
constexpr int kMaSamples = 500;
constexpr int kMaRows = kMaSamples + 1;  // CUSUM's "Start" row first
constexpr int kMaCellText = 8;
constexpr int kMaTitleLength = 62;
constexpr int kMaStatisticColumn = 1;
constexpr int kMaMeanColumn = 2;
constexpr int kMaLowerColumn = 5;
constexpr int kMaUpperColumn = 6;

struct MovingAverageTable {
    int16_t rows = 0;  // m, or m + 1 for CUSUM
    float cells[kMaRows * kMaColumns] = {};
    char cell_texts[kMaRows * kMaColumns][kMaCellText] = {};
    char row_labels[kMaRows][kMaCellText] = {};
    char titles[3][kMaTitleLength] = {};
    char headings_first[kMaColumns][kMaCellText] = {};
    char headings_second[kMaColumns][kMaCellText] = {};
    int8_t display_codes[kMaColumns] = {};
    int16_t title_width = 0;

    // Row i and column j, 1-based.
    float& at(int i, int j) { return cells[(j - 1) * rows + (i - 1)]; }
    float at(int i, int j) const { return cells[(j - 1) * rows + (i - 1)]; }
};

MovingAverageTable& moving_average_table();

// What a computation hands back: status 1 when it refused (its message shown); for CUSUM
// the V-mask's point (a sample number, 0 the start row) and its lead distance in samples;
// the centre line m0 and the sigma of the sample means s it used.
struct MovingAverageResult {
    int16_t status = 0;
    int16_t vmask_point = 0;
    float lead_distance = 0;
    float centre = 0;
    float sigma_of_means = 0;
};

constexpr int16_t kComputeForChart = 9;
constexpr int16_t kComputeAndList = 10;

// Fills the table for the chart kind (1 CUSUM, 2 MA, 3 EWMA) from the sample statistics and
// the chart options; action 10 then shows it as the chart summary, after which a CUSUM
// mask's point becomes the V-mask option.
void moving_average_chart_table(int16_t action, int16_t kind, MovingAverageResult& result);

// The statistic of sample i (1-based, called for 1, 2, ... in order) whose mean is x, about
// the centre; missing while an MA window is not full or holds no mean.
float moving_average_statistic(int i, float x, float centre, int16_t kind);

// Marks every cell of each of the first `rows_used` rows whose statistic lies strictly
// outside its present limits. 1 when no row was marked, else 0.
int mark_moving_average_outliers(const MovingAverageTable& t, int rows_used);

}  // namespace qua

// The result tables of the Hotelling procedure in the results sheet: the T² chart table
// (the chart summary listing with its outlier summary, and the same table prepared for the
// plot), the sample means or standard deviations, and the average within-sample covariance
// or correlation matrix.
#pragma once

#include <cstdint>

#include "qua/hotelling/hotelling_data.h"
#include "qua/hotelling/hotelling_limits.h"
#include "qua/shewhart/chart_result_table.h"

namespace qua {

constexpr int16_t kT2PlotForm = 3;
constexpr int16_t kT2Listing = 5;

// A table of up to 203 rows (samples, separator, average, standard) and 11 columns.
struct HotellingTable {
    static constexpr int kRows = kT2Samples + 3;
    static constexpr int kColumns = kT2Variables + 1;
    int16_t rows = 0;
    int16_t columns = 0;
    float cells[kRows * kColumns] = {};
    char cell_texts[kRows * kColumns][kCellTextLength] = {};
    char row_labels[kRows][kCellTextLength] = {};
    char titles[3][kTitleLineLength] = {};
    char headings_first[kColumns][kCellTextLength] = {};
    char headings_second[kColumns][kCellTextLength] = {};
    int8_t display_codes[kColumns] = {};

    float& at(int i, int j) { return cells[(j - 1) * rows + (i - 1)]; }
    float at(int i, int j) const { return cells[(j - 1) * rows + (i - 1)]; }
    void reset(int16_t rows_, int16_t columns_);
};

// item kT2PlotForm: the table of the plot (T², N, F, −1, UCL) with the chart's titles in
// the chart description; kT2Listing: the listing shown, then the outlier summary.
void hotelling_chart_table(int16_t item, const HotellingLimits& limits);

// The T² chart with its UCL handed to the graph programs.
void plot_hotelling_chart(const HotellingLimits& limits);

// Column 5 := UCL and column 4 := −1 in the first k rows.
void fill_t2_limit_columns(ChartResultTable& t, int k, float ucl);

// Marks every cell of each of the first k rows whose T² (column 1) is present and above a
// present UCL; none_marked 1 when no row qualifies.
void mark_t2_outliers(float ucl, const ChartResultTable& t, int k, int16_t& none_marked);

// The sample statistics of display kind 1 (means) or 2 (standard deviations).
void fill_sample_statistics_table(HotellingTable& t, int16_t kind);

// The p×p matrix of the packed covariances q, as correlations when asked.
void covariance_to_matrix(const double* q, HotellingTable& t, int p, bool correlations);

// The descriptive statistics and the covariance tables, until the user leaves them.
void show_sample_statistics();
void show_covariance_tables();

}  // namespace qua

// The results of an analysed Latin design: the results window and menu of the summary,
// the level statistics with the marginal means and the analysis of variance, and the data
// shown as a square. They read what the data check left: the order, the factors, the
// replications, the design and the run means.
#pragma once

#include <cstdint>

#include "exp/latin/latin_work.h"

namespace design {

enum LatinChoice : int16_t { kLatinMeans = 1, kLatinPlot = 2, kLatinAnova = 3 };

// The framed window of the results menu beside the summary's menu (on the window stack).
void show_latin_results_window();

// The results menu in the open window: the letter typed on the summary (0 none) is its
// first key; done is set when a result was shown. The window stays open.
void latin_results_menu(uint16_t letter, int hint_row, uint8_t& done);

// The level statistics of the run means: counts, means, standard deviations, the factors'
// sums of squares and the residual.
void compute_level_statistics();

// The means, the analysis of variance and the main-effects graph from the choice on, each
// leading to the next until the user leaves a sheet with Esc.
void latin_anova(int16_t choice);

// The first pair of factors whose levels cross completely: 0 found, 1 none.
int find_square_factors(int& row_factor, int& column_factor);

// Item l of the summary in analysis mode: the data as a square.
void show_latin_data_by_square();

}  // namespace design

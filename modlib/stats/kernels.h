// The statistical kernels and list helpers that the analysis modules share, in one
// include.
#pragma once

#include "modlib/stats/bit_matrix.h"
#include "modlib/stats/chart_constants.h"
#include "modlib/stats/chi_square.h"
#include "modlib/stats/combinatorics.h"
#include "modlib/stats/f_distribution.h"
#include "modlib/stats/heapsort.h"
#include "modlib/stats/incomplete_beta.h"
#include "modlib/stats/inverse_normal.h"
#include "modlib/stats/list_helpers.h"
#include "modlib/stats/log_gamma.h"
#include "modlib/stats/normal_tail.h"
#include "modlib/stats/ranks.h"
#include "modlib/stats/result_markers.h"
#include "modlib/stats/result_matrix.h"
#include "modlib/stats/text_helpers.h"
#include "modlib/stats/uniform_random.h"

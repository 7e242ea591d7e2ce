// The two screens of the Pareto analysis: the definition of the categories (the kind of
// data, the variable and, for raw data, the category codes), ending in the tabulation; and
// the results screen with the category summary, the Pareto chart and the ranked table.
#pragma once

namespace qua {

// 0 when the tabulation succeeded (the results screen follows), 1 when the user left with
// Esc or the data file could not be read.
int define_pareto_categories();

// 1 when the user leaves with Esc (back to the definition).
int pareto_results();

}  // namespace qua

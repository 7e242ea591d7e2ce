// Least squares on the columns of a design's model, for the analyses of variance whose runs
// are not orthogonal (unequal replication, a missing or repeated run): what the fitted model
// leaves of the response, and what each term adds when it enters after others. Both are
// sums of squared components of the response, so neither is ever negative.
#pragma once

#include <vector>

namespace design {

// The model's columns over the runs, each belonging to a term (a factor, an interaction,
// the blocks); a term may have several columns (the indicators of its levels).
struct ModelColumns {
    int runs = 0;
    std::vector<std::vector<double>> columns;  // one value per run each
    std::vector<int> term;                     // the term of each column
};

struct TermFit {
    double residual = 0.0;        // the response's squares that the model leaves
    int rank = 1;                 // independent columns, the mean counted
    std::vector<double> squares;  // what each listed term adds to the terms before it
    std::vector<int> degrees;     // its columns that the earlier ones do not span
};

// The mean, then the columns of the terms in the order listed. A column that the earlier
// ones already span adds nothing and takes no degree of freedom.
TermFit fit_terms(const ModelColumns& model, const std::vector<double>& response,
                  const std::vector<int>& terms);

// What `term` adds after the terms of `others` (its adjusted sum of squares), and its
// degrees of freedom in `degrees`.
double adjusted_squares(const ModelColumns& model, const std::vector<double>& response,
                        std::vector<int> others, int term, int& degrees);

}  // namespace design

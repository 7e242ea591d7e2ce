// What the special charts' computations leave for their printed reports beside the sample
// records: the regression result and the name of the Hotelling standards file.
#pragma once

namespace qua {

// The regression control chart's fit of Y on X.
struct RegressionResult {
    double correlation = 0;  // r
    double intercept = 0;    // a
    double slope = 0;        // b
};
RegressionResult& regression_result();

// The 40-character name of the file with the Hotelling chart's standard means and
// covariances, blank-padded (blank when none was chosen).
char (&hotelling_standards_file())[40];

}  // namespace qua

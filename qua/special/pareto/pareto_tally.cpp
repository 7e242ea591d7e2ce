// The Pareto tabulation.
#include "qua/special/pareto/pareto_tally.h"

#include <algorithm>
#include <cmath>

#include "qua/shewhart/case_pass.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/sample_labels.h"
#include "qua/shewhart/sample_statistics.h"

namespace qua {

ParetoTally& pareto_tally() {
    static ParetoTally t;
    return t;
}

int tabulate_pareto_categories(int16_t& warning, int16_t& error) {
    warning = error = 0;
    ParetoTally& t = pareto_tally();
    SampleCodeTable& codes = sample_code_table();
    const bool raw = chart_options().pareto_input == kRawInput;
    const int16_t v = sample_statistics().measurement_variable;
    t.tabulated = 0;
    if (raw) codes.code_count = std::min<int16_t>(codes.code_count, kParetoCategories);
    std::fill(t.values, t.values + kParetoCategories, 0.0);
    int16_t stored = 0;
    const PassEnd end = run_case_pass([&](int32_t case_number) {
        double x = 0;
        if (!case_value(v, x)) return CaseUse::kSkipped;
        if (raw) {
            int16_t k = 0;
            find_code_index(float(x), codes.codes, codes.code_count, k);
            if (k == 0) return CaseUse::kSkipped;
            t.values[k - 1] += 1.0;
            ++t.tabulated;
            return CaseUse::kUsed;
        }
        if (stored >= kParetoCategories) {
            warning = kParetoTooMany;
            return CaseUse::kEndPass;
        }
        if (x < 0) {
            warning = kParetoNegative;
            return CaseUse::kSkipped;
        }
        t.values[stored] = x;
        t.case_numbers[stored] = case_number;
        codes.codes[stored] = int16_t(std::min<int32_t>(case_number, INT16_MAX));
        ++stored;
        ++t.tabulated;
        return CaseUse::kUsed;
    });
    if (!raw) codes.code_count = stored;
    t.categories = codes.code_count;
    if (end == PassEnd::kStopped) {
        error = kParetoReadFailed;
        return 0;
    }
    if (t.tabulated < 2) {
        error = kParetoTooFew;
        return 0;
    }
    // Welford's running mean and sum of squared deviations; codes never seen count as 0.
    double mean = 0, squares = 0;
    const int n = t.categories;
    for (int k = 1; k <= n; ++k) {
        const double x = t.values[k - 1];
        const double d = x - mean;
        mean += d / k;
        squares += (x - mean) * d;
    }
    t.mean = mean;
    if (!(mean > 0)) {
        error = kParetoMeanNotAbove0;
        return 0;
    }
    if (!(squares > 0)) {
        error = kParetoAllEqual;
        return 0;
    }
    t.deviation = std::sqrt(squares / n);
    SampleStatistics& s = sample_statistics();
    s.grand_mean[0] = t.mean;
    s.grand_spread[0] = t.deviation;
    return 0;
}

}  // namespace qua

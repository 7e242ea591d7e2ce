// The signal-to-noise pass.
#include "exp/robust/sn_ratios.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "exp/design_records.h"
#include "exp/design_spec.h"
#include "exp/design_tables.h"
#include "exp/design_work_area.h"
#include "exp/robust/robust_catalog.h"
#include "exp/robust/run_table.h"
#include "modlib/core/data/data_file.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/screen/status_boxes.h"

namespace design {
namespace {

using namespace modlib;

// Larger magnitudes in a dependent variable are treated like missing data: the case is skipped and
// the pass goes on.
constexpr double kHugeValue = 1.0e30;
// Compared with y squared, so a larger-the-better value within 1e-15 of zero ends the pass before
// its reciprocal is taken.
constexpr double kTinySquare = 1.0e-30;

// A running mean and sum of squared deviations.
struct Running {
    double mean = 0.0;
    double squares = 0.0;
    // Here n is the count including x, so the first call must pass 1. Values 2, 4, 9 give means 2,
    // 3, 5 and squares 0, 2, 26.
    void add(double x, double n) {
        const double d = x - mean;
        mean += d / n;
        // One factor uses the new mean and d the old one; the product is exact only if the mean is
        // updated between them.
        squares += (x - mean) * d;
    }
};

// Variable v of the case in single precision, and whether it is missing: the variable's
// missing-data code, or no number.
struct Single {
    float value = 0.0f;
    bool missing = false;
};

Single single_value(const uint8_t* case_buffer, int v) {
    const DesignWorkArea& area = *design_work();
    // Any value size other than 8 is read as single precision.
    const int vs = file_layout().value_size == 8 ? 8 : 4;
    float value, code;
    if (vs == 8) {
        double d, c;
        // The values start 8 bytes into the case buffer, while the missing codes are indexed from
        // the start of their array.
        get_case_value(&d, case_buffer + 8, v);
        get_case_value(&c, area.missing, v);
        value = float(d);
        code = float(c);
    } else {
        get_case_value(&value, case_buffer + 8, v);
        get_case_value(&code, area.missing, v);
    }
    Single s;
    s.value = value;
    // Value and code have both been narrowed to float, so a double code still matches its value
    // after the same rounding.
    s.missing = std::isnan(value) || std::memcmp(&value, &code, 4) == 0 || value == code;
    return s;
}

// Keeps full precision for the statistics and makes no missing-data test; dependents_present must
// have passed the case first.
double case_value(const uint8_t* case_buffer, int v) {
    if (file_layout().value_size == 8) {
        double d;
        get_case_value(&d, case_buffer + 8, v);
        return d;
    }
    float f;
    get_case_value(&f, case_buffer + 8, v);
    return f;
}

// One pass: the lists, the counters and the accumulators of the observations so far.
class SnReader {
public:
    SnReader() : area_(*design_work()), table_(robust_run_table()) {
        const RobustRequest& q = robust_request();
        // Both counts are cut to the table's dimensions, because they index its arrays throughout
        // the pass.
        k_ = std::min<int>(design_case_block().independent_count, kMaxRobustFactors);
        n_ = std::min<int>(q.dependents, kMaxRobustDependents);
        type_ = q.problem_type;
    }

    SnPass run();

private:
    void clear();
    bool take_use(const uint8_t* buffer, int32_t case_number);
    bool dependents_present(const uint8_t* buffer);
    bool factor_codes(const uint8_t* buffer);
    bool observation(const uint8_t* buffer, int run, int32_t case_number);
    bool feed(double y, int j, int run, Running& acc);
    bool eta_of(const Running& acc, int run, int32_t case_number, double& eta);
    SnPass finish();

    DesignWorkArea& area_;
    RobustRunTable& table_;
    int k_ = 0, n_ = 0, type_ = 0;
    // Distinct runs found so far. match_run raises it, and leaves it at 101 when there is no room
    // for another run.
    int16_t runs_ = 0;
    SnPass pass_;
    // Entry i - 1 gathers dependent i and entry n_ the ETA values, hence the extra place.
    Running dependents_[kMaxRobustDependents + 1];
};

// Resets only the shared table and case block. The reader's own accumulators and run count start
// at zero because each pass builds a new reader.
void SnReader::clear() {
    for (int i = 0; i <= n_; ++i) table_.dependent_mean[i] = table_.dependent_sd[i] = 0.0;
    for (int r = 0; r < kMaxRobustRuns; ++r) {
        table_.run_replicates[r] = 0;
        table_.run_sn[r] = 0.0;
        // Standard order: position r shows run r until the runs are reordered.
        table_.run_order[r] = uint8_t(r + 1);
        for (int i = 0; i < kMaxIntervals; ++i) table_.interval_cumulative[i][r] = 0.0f;
    }
    std::memset(table_.run_level, 0, sizeof table_.run_level);
    std::memset(table_.factor_levels, 0, sizeof table_.factor_levels);
    reset_effect_states();
    DesignCaseBlock& block = design_case_block();
    block.cases_passed = 0;
    block.valid_cases = 0;
    block.cases_used = 0.0;
    block.second_sum = 0.0;
}

bool SnReader::dependents_present(const uint8_t* buffer) {
    for (int i = 0; i < n_; ++i) {
        const int v = area_.list2[i];
        // The shared spec follows the variable being examined, so after a rejected case it names
        // the one that failed.
        design_spec().dependent = int16_t(v);
        const Single y = single_value(buffer, v);
        if (y.missing || std::fabs(double(y.value)) > kHugeValue) return false;
    }
    return true;
}

// From the last factor to the first; the level counts of the factors before an invalid
// code have been raised already.
bool SnReader::factor_codes(const uint8_t* buffer) {
    for (int f = k_; f >= 1; --f) {
        const Single v = single_value(buffer, area_.list1[f - 1]);
        // Only whole codes from 1 to 9 pass; they later serve as indexes into the level flags of
        // present_levels.
        if (v.missing || v.value > 9.0f || v.value < 1.0f || v.value != std::trunc(v.value)) {
            pass_.invalid_codes = 1;
            return false;
        }
        const uint8_t code = uint8_t(v.value);
        table_.case_codes[f - 1] = code;
        // This keeps the highest code, not the number of levels: codes 1 and 3 give 3 here, while
        // present_levels counts 2.
        if (code > table_.factor_levels[f - 1]) table_.factor_levels[f - 1] = code;
    }
    return true;
}

// The value of dependent j fed into the observation's accumulator: false ends the pass
// with the result set.
bool SnReader::feed(double y, int j, int run, Running& acc) {
    // Since j counts from 1 within the observation, it doubles as the running count for acc. A
    // plain false leaves the invalid-range result that observation has set beforehand.
    switch (type_) {
    case kSmallerBetter: acc.add(y * y, j); return true;
    case kLargerBetter:
        if (y * y < kTinySquare) return false;
        acc.add(1.0 / (y * y), j);
        return true;
    case kFractionDefective:
        acc.mean = y;
        return y >= 0.0 && y <= 1.0;
    case kAccumulation:
        if (y < 0.0) return false;
        // match_run has already counted this observation, so a count above 1 means that the run
        // occurred before.
        if (table_.run_replicates[run - 1] > 1) {
            pass_.result = kSnRepeatedRun;
            return false;
        }
        // The mean field serves as a running total here: interval counts 3, 5, 2 are stored as 3,
        // 8, 10, and eta_of returns the 10.
        acc.mean += y;
        table_.interval_cumulative[j - 1][run - 1] = float(acc.mean);
        return true;
    default: acc.add(y, j); return true;
    }
}

bool SnReader::eta_of(const Running& acc, int run, int32_t case_number, double& eta) {
    const double m = acc.mean, s = acc.squares;
    switch (type_) {
    case kSmallerBetter:
    case kLargerBetter:
        // The mean of squares is zero when every smaller-the-better value is zero, and has no
        // logarithm. Values 1 and 3 give mean 5 and ETA -6.99.
        if (m <= 0.0) return false;
        eta = -10.0 * std::log10(m);
        return true;
    case kNominalBest: {
        // A single dependent always has zero squares, so this test also keeps n_ - 1 from being a
        // zero divisor below.
        if (s <= 0.0) return false;
        // Squared mean over variance: values 4 and 6 give 25 / 2 = 12.5, an ETA of 10.97.
        const double q = m * m / (s / (n_ - 1));
        if (q <= 0.0) return false;
        eta = 10.0 * std::log10(q);
        return true;
    }
    case kSignedTarget:
        if (s <= 0.0 || n_ <= 1) return false;
        // Only the spread counts, not the mean: values 4 and 6 have variance 2 and give -3.01.
        eta = -10.0 * std::log10(s / (n_ - 1));
        return true;
    case kFractionDefective:
        // p / (1 - p) has no finite logarithm at 0 and 1: no S/N for the run.
        if (m <= 0.0 || m >= 1.0) {
            pass_.result = kSnNotComputable;
            pass_.run = int16_t(run);
            pass_.case_number = case_number;
            return false;
        }
        // A smaller fraction gives a larger ETA: p = 0.2 has odds 0.25 and gives 6.02.
        eta = -10.0 * std::log10(m / (1.0 - m));
        return true;
    default: eta = m; return true;
    }
}

// The S/N value of one observation into its run and the ETA statistics: false ends the
// pass with the result set.
bool SnReader::observation(const uint8_t* buffer, int run, int32_t case_number) {
    DesignCaseBlock& block = design_case_block();
    // Set in advance, so that a bare false from feed or eta_of reports an invalid range; both
    // overwrite it where they have a more precise reason.
    pass_.result = kSnInvalidRange;
    // valid_cases is raised only once the observation succeeds, so the dependents and the ETA
    // share this same count.
    const double count = double(block.valid_cases) + 1.0;
    Running acc;
    for (int i = 1; i <= n_; ++i) {
        const int v = area_.list2[i - 1];
        design_spec().dependent = int16_t(v);
        const double y = case_value(buffer, v);
        dependents_[i - 1].add(y, count);
        if (!feed(y, i, run, acc)) return false;
    }
    double eta = 0.0;
    if (!eta_of(acc, run, case_number, eta)) return false;
    double& sn = table_.run_sn[run - 1];
    // The replicate count already includes this observation. A run holding 10 that receives 14 as
    // its second ETA moves to 10 + 4 / 2 = 12.
    sn += (eta - sn) / table_.run_replicates[run - 1];
    dependents_[n_].add(eta, count);
    ++block.valid_cases;
    pass_.result = kSnDone;
    return true;
}

// One use of a case: false ends the pass.
bool SnReader::take_use(const uint8_t* buffer, int32_t case_number) {
    for (int f = 0; f < k_; ++f) table_.case_codes[f] = 0;
    // An unusable case returns true: it is left out without touching any run, and the pass
    // continues.
    if (!dependents_present(buffer) || !factor_codes(buffer)) return true;
    int run = 0;
    const int16_t matched = match_run(table_.case_codes, k_, runs_, run);
    if (matched != kSnDone) {
        pass_.result = matched;
        return false;
    }
    return observation(buffer, run, case_number);
}

// The checks run in a fixed order and the first failure is the one reported. Failures before the
// statistics loop leave the table's means and deviations at zero.
SnPass SnReader::finish() {
    DesignCaseBlock& block = design_case_block();
    const int32_t valid = block.valid_cases;
    // Counts uses, not cases, so one case of weight 4 is enough to pass this test.
    if (valid < 4) {
        pass_.result = kSnTooFewCases;
        return pass_;
    }
    // Every run must have as many observations as run 1, whose count then becomes the request's
    // replicates.
    for (int r = 2; r <= runs_; ++r)
        if (table_.run_replicates[r - 1] != table_.run_replicates[0]) {
            pass_.result = kSnUnequalRuns;
            return pass_;
        }
    for (int i = 0; i <= n_; ++i) {
        table_.dependent_mean[i] = dependents_[i].mean;
        // Entry n_ holds the sum of squares for now; it becomes a standard deviation further down,
        // once the variance test is passed.
        table_.dependent_sd[i] = std::max(dependents_[i].squares, 0.0);
        if (i < n_ && dependents_[i].squares > 0.0)
            table_.dependent_sd[i] = std::sqrt(dependents_[i].squares / (valid - 1));
    }
    robust_request().replicates = table_.run_replicates[0];
    const double eta_squares = dependents_[n_].squares;
    // Accumulation analysis may go on with equal run totals, and its ETA deviation then stays
    // zero.
    if (eta_squares <= 0.0 && type_ != kAccumulation) {
        pass_.result = kSnNoVariance;
        return pass_;
    }
    if (eta_squares > 0.0) table_.dependent_sd[n_] = std::sqrt(eta_squares / (valid - 1));
    OrthogonalArrayCatalog& c = orthogonal_array_catalog();
    // Must be set before present_levels is called, which scans as many runs as the catalog names.
    c.runs = runs_;
    c.factors = int16_t(k_);
    // More factor degrees of freedom than the runs hold cannot be an orthogonal design.
    int degrees = 0;
    // Each factor takes its levels present less one. Four factors at 3 levels need 8, just what 9
    // runs hold; a fifth would need 10 and fail.
    for (int f = 1; f <= k_; ++f) degrees += std::max(present_levels(f) - 1, 0);
    if (degrees > runs_ - 1) {
        pass_.result = kSnTooManyFactors;
        pass_.degrees = int16_t(degrees);
        return pass_;
    }
    pass_.result = kSnDone;
    return pass_;
}

SnPass SnReader::run() {
    DesignCaseBlock& block = design_case_block();
    // Stays 0 while the pass runs and is set to 1 on each way out, failures included.
    block.pass_done = 0;
    clear();
    const WeightState& weight = weight_state();
    const int32_t cases = session_block().case_count;
    // Cases are read into the work area's cells, so their earlier contents are lost.
    uint8_t* buffer = area_.cells;
    rewind_data_file();
    open_progress_bar_for_cases();
    for (int32_t c = 1; c <= cases; ++c) {
        const CaseRead read = read_case(c, buffer);
        advance_progress_bar(c);
        // A skipped case enters neither cases_passed nor cases_used.
        if (read == kCaseSkip) continue;
        if (read == kCaseStop) {
            finish_progress_bar();
            block.pass_done = 1;
            pass_.result = kSnBroken;
            return pass_;
        }
        const double w = weight.on ? weight.weight_double : 1.0;
        for (int use = 1;; ++use) {
            ++block.cases_passed;
            // The weight repeats the case: 3 gives three uses, 2.5 also three, and anything below
            // 2, even zero, just one.
            const bool last = !(w >= 2.0 && w > double(use));
            // Counted once per case whatever its weight, while cases_passed grows with each use.
            if (last) block.cases_used += 1.0;
            if (!take_use(buffer, c)) {
                finish_progress_bar();
                rewind_data_file();
                block.pass_done = 1;
                return pass_;
            }
            if (last) break;
        }
    }
    block.pass_done = 1;
    rewind_data_file();
    finish_progress_bar();
    return finish();
}

}  // namespace

// Counts distinct levels over the runs of the catalog, so gaps do not count: levels 1, 3, 3 give
// 2.
int present_levels(int factor) {
    const OrthogonalArrayCatalog& c = orthogonal_array_catalog();
    bool seen[kMaxLevel + 1] = {};
    for (int r = 1; r <= c.runs && r <= kMaxRobustRuns; ++r) seen[run_level(factor, r)] = true;
    int n = 0;
    // Starts at 1 so that level 0, a run without a level for the factor, is not counted.
    for (int level = 1; level <= kMaxLevel; ++level) n += seen[level] ? 1 : 0;
    return n;
}

// Compares the codes with each known run in turn and counts the observation itself, so it must be
// called exactly once per observation.
int16_t match_run(const uint8_t* codes, int factors, int16_t& runs, int& run) {
    RobustRunTable& t = robust_run_table();
    for (int r = 1; r <= runs; ++r) {
        bool same = true;
        for (int f = 1; f <= factors && same; ++f) same = run_level(f, r) == codes[f - 1];
        if (!same) continue;
        run = r;
        // Tested before the increment, so the count stops at 128; run already names the full run.
        if (t.run_replicates[r - 1] >= kMaxRunReplicates) return kSnTooManyReplicates;
        ++t.run_replicates[r - 1];
        return kSnDone;
    }
    if (runs >= kMaxRobustRuns) {
        // One past the limit marks the overflow. No such run is stored and run keeps its old
        // value, so neither may be used as an index.
        runs = int16_t(kMaxRobustRuns + 1);
        return kSnTooManyRuns;
    }
    ++runs;
    run = runs;
    t.run_replicates[runs - 1] = 1;
    // Only the factors in use are written; the rows beyond them keep the zeros set by clear.
    for (int f = 1; f <= factors; ++f) run_level(f, runs) = codes[f - 1];
    return kSnDone;
}

// Returns just the outcome; the figures stay in the shared run table, case block, catalog and
// request, where the next pass replaces them.
SnPass compute_sn_ratios() {
    SnReader reader;
    return reader.run();
}

// Success and a broken-off pass both give an empty text. Skipped invalid codes are flagged in the
// pass, not here.
std::string sn_result_message(const SnPass& pass) {
    switch (pass.result) {
    case kSnTooManyRuns: return " Too many different different runs/experiments; max=100.";
    case kSnNoVariance: return " No variance; all values are the same. ";
    case kSnUnequalRuns: return " Unequal cell sizes; main effects are confounded.";
    case kSnTooFewCases: return " Not enough valid cases in file ";
    case kSnInvalidRange: return " Invalid data ranges; cannot compute requested S/N ratios.";
    case kSnRepeatedRun: return " Only one experiment per factor allowed here.";
    case kSnTooManyReplicates: return " Too many valid cases; use QRX MANCOVA to analyze.";
    case kSnNotComputable:
        return " S/N not computable for run " + std::to_string(pass.run) + " (case " +
               std::to_string(pass.case_number) + "): p = 0 or p = 1. ";
    case kSnTooManyFactors:
        // The run count comes from the catalog, which finish fills before it gives this result, so
        // build the message before the catalog changes.
        return " " + std::to_string(orthogonal_array_catalog().runs) + " runs cannot hold factors with " +
               std::to_string(pass.degrees) + " degrees of freedom. ";
    default: return "";
    }
}

}  // namespace design

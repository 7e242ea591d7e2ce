// The case loop of the data reductions: every case of the open data file in order through
// read_case (selection condition and weight applied), a case of weight w of 2 or more used
// ceil(w) times, the case counters kept, and the values of a case read with the tests of
// usable values (not the variable's missing-data code, magnitude not above 1E30).
#pragma once

#include <cstdint>

namespace qua {

// What became of one use of a case.
enum class CaseUse {
    kSkipped,  // not used (an unusable value, no matching code, an ignored sample)
    kUsed,     // became an observation or a sample
    kEndPass,  // used up the room: the pass ends, the reduction goes on
    kAbandon,  // the reduction ends at once (its error set)
};

enum class PassEnd {
    kDone,     // every case taken, or the pass ended
    kAbandon,  // a use abandoned the reduction
    kStopped,  // read error or user break (error 99)
};

// The progress bar over the file's cases is open while the pass runs. After a pass that was
// not abandoned: the data file rewound, the bar closed and the " Computing... " box shown.
// An abandoned pass rewinds the file. use(case_number) is called once per use.
template <class Use>
PassEnd run_case_pass(Use use);

// Clears the counters of the CaseTally.
void clear_case_counters();

// Before a reduction: the data fields of the chart options, equal N and groups, the grand
// accumulators and the arrays of the first `samples` samples.
void clear_reduction(int samples);

// The value of variable v (1-based) of the current case: false when it is unusable.
bool case_value(int v, double& x);

// The rest of a case that is one sample (summary input, attribute charts), after its
// other values: the size (when `sized`: warning 2 for a size not above 0), then its place
// among the first 500 samples (warning 3 ends the pass) and its case number, which names it
// (error 9 above 32,000).
CaseUse take_case_sample(int32_t case_number, bool sized, int16_t& warning, int16_t& error);

// The parts of the pass that are not templates.
namespace pass_detail {
void begin();
// 0 use, 1 skip, 2 stop; the weight repetitions of the case it read.
int read(int32_t case_number, int& uses);
void count_use(bool repeated, bool used);
void end(bool abandoned);
int32_t case_count();
}  // namespace pass_detail

template <class Use>
PassEnd run_case_pass(Use use) {
    pass_detail::begin();
    const int32_t n = pass_detail::case_count();
    for (int32_t c = 1; c <= n; ++c) {
        int uses = 0;
        const int rc = pass_detail::read(c, uses);
        if (rc == 1) continue;
        if (rc == 2) {
            pass_detail::end(true);
            return PassEnd::kStopped;
        }
        for (int k = 0; k < uses; ++k) {
            const CaseUse u = use(c);
            pass_detail::count_use(k > 0, u == CaseUse::kUsed);
            if (u == CaseUse::kAbandon) {
                pass_detail::end(true);
                return PassEnd::kAbandon;
            }
            if (u == CaseUse::kEndPass) {
                pass_detail::end(false);
                return PassEnd::kDone;
            }
        }
    }
    pass_detail::end(false);
    return PassEnd::kDone;
}

}  // namespace qua

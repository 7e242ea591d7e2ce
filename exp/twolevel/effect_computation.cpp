// The effects of a two-level experiment: for every main effect and interaction the runs are
// split by the sign of its column, and the difference of the two group means is its
// estimate; its sum of squares comes from its own contrast, n+ n- / N (mean+ - mean-)**2.
#include <cmath>
#include <cstring>
#include <string>

#include "exp/design_records.h"
#include "exp/design_spec.h"
#include "exp/twolevel/analysis_parts.h"
#include "exp/twolevel/effect_words.h"
#include "exp/twolevel/summary_actions.h"
#include "modlib/stats/combinatorics.h"
#include "modlib/stats/missing_value.h"
#include "modlib/ui/screen/status_boxes.h"

namespace design {
namespace {

constexpr int kCombinationRows = 330;

struct Groups {
    int count[2] = {0, 0};   // minus, plus
    double mean[2] = {0.0, 0.0};
};

// True when the column is the same in every run of each block (it measures the blocks).
bool confounded_with_blocks(const TwoLevelWork& w, const EffectList& e, int runs, int blocks) {
    if (blocks <= 1) return false;
    int seen[kMaxBlocks + 1] = {};
    for (int run = 1; run <= runs; ++run) {
        const int b = w.block[run - 1];
        if (b < 1 || b > kMaxBlocks) return false;
        const int s = effect_sign(w, e, run);
        if (seen[b] == 0) seen[b] = s;
        else if (seen[b] != s) return false;
    }
    return true;
}

void compute_one(const TwoLevelWork& w, const EffectList& e, int index, const EffectSummary& s,
                 uint8_t& balanced) {
    AnalysisCells& cells = analysis_cells();
    Groups g;
    for (int run = 1; run <= s.runs; ++run) {
        const int side = effect_sign(w, e, run) == 1 ? 1 : 0;
        const double y = w.response[run - 1];
        ++g.count[side];
        g.mean[side] += (y - g.mean[side]) / g.count[side];
    }
    const bool both = g.count[0] > 0 && g.count[1] > 0;
    if (both && g.count[0] != g.count[1]) balanced = 0;
    cells.confounded[index] = confounded_with_blocks(w, e, s.runs, s.blocks) ? 1 : 0;
    if (!both) {
        cells.estimate[index] = modlib::missing_double();
        cells.sum_of_squares[index] = modlib::missing_double();
        return;
    }
    const double d = g.mean[1] - g.mean[0];
    cells.estimate[index] = d;
    cells.sum_of_squares[index] = double(g.count[0]) * g.count[1] / s.runs * d * d;
}

double between_blocks(const TwoLevelWork& w, int runs) {
    int count[kMaxBlocks + 1] = {};
    double mean[kMaxBlocks + 1] = {};
    double grand = 0.0;
    for (int run = 1; run <= runs; ++run) {
        const int b = w.block[run - 1];
        const double y = w.response[run - 1];
        grand += (y - grand) / run;
        if (b < 1 || b > kMaxBlocks) continue;
        ++count[b];
        mean[b] += (y - mean[b]) / count[b];
    }
    double squares = 0.0;
    for (int b = 1; b <= kMaxBlocks; ++b) squares += count[b] * (mean[b] - grand) * (mean[b] - grand);
    return squares;
}

}  // namespace

int effect_sign(const TwoLevelWork& w, const EffectList& e, int run) {
    int sign = 1;
    for (int i = 0; i < count_word_factors(e); ++i)
        if (w.matrix[e.factor[i] - 1][run - 1] != 1) sign = -sign;
    return sign;
}

EffectList model_effect(int index, int k) {
    EffectList e;
    clear_word_list(&e, 1);
    if (index < k) {
        e.factor[0] = int8_t(index + 1);
        return e;
    }
    static uint8_t pairs[kCombinationRows * kMaxFactors];
    int16_t listed = 0;
    modlib::list_combinations(pairs, 2, int16_t(k), listed, kMaxFactors, kCombinationRows);
    const int pair = index - k;
    if (pair >= listed) return e;
    e.factor[0] = int8_t(pairs[pair * kMaxFactors]);
    e.factor[1] = int8_t(pairs[pair * kMaxFactors + 1]);
    return e;
}

AnalysisCells& analysis_cells() { return cell_layout<AnalysisCells>(*design_work()); }
AnalysisTexts& analysis_texts() { return text_layout<AnalysisTexts>(*design_work()); }

int maximum_order(int k) { return k <= 9 ? k : 4; }

int effect_count(int k) {
    int n = 0;
    for (int r = 1; r <= maximum_order(k); ++r) n += modlib::binomial_coefficient(int16_t(k), int16_t(r));
    return n;
}

void make_effect_label(const EffectList& e, bool letters, char* label) {
    std::string text;
    const int n = count_word_factors(e);
    for (int i = 0; i < n; ++i)
        text += letters ? std::string(1, factor_letter(e.factor[i])) : std::to_string(e.factor[i]);
    const char (*names)[8] = factor_variable_names();
    if (n == 1 && names) {
        text += ':';
        for (char c : names[e.factor[0] - 1])
            if (c != ' ' && c != '\0') text += c;
    }
    std::memset(label, ' ', kLabelLength);
    std::memcpy(label, text.data(), std::min(text.size(), size_t(kLabelLength)));
}

EffectSummary compute_effects() {
    const TwoLevelParameters& p = twolevel_parameters();
    const TwoLevelWork& w = twolevel_work();
    AnalysisTexts& texts = analysis_texts();
    const bool letters = sheet_toggle_flag() != 0;
    EffectSummary s;
    s.k = p.k;
    s.runs = p.runs;
    s.blocks = p.blocks;
    const double sd = design_work()->deviations[0];
    s.total_squares = sd * sd * (p.runs - 1);
    s.count = effect_count(p.k);
    modlib::open_progress_bar(s.count);
    int index = 0;
    for (int r = 1; r <= maximum_order(p.k); ++r) {
        static uint8_t subsets[kCombinationRows * kMaxFactors];
        int16_t listed = 0;
        modlib::list_combinations(subsets, int16_t(r), int16_t(p.k), listed, kMaxFactors, kCombinationRows);
        for (int c = 0; c < listed; ++c, ++index) {
            EffectList e;
            clear_word_list(&e, 1);
            for (int i = 0; i < r; ++i) e.factor[i] = int8_t(subsets[c * kMaxFactors + i]);
            make_effect_label(e, letters, texts.labels[index]);
            compute_one(w, e, index, s, s.balanced);
            modlib::advance_progress_bar(index + 1);
        }
    }
    modlib::finish_progress_bar();
    if (p.blocks > 1) s.block_squares = between_blocks(w, p.runs);
    return s;
}

}  // namespace design

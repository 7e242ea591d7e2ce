// In-process tests of the Latin family: a headless screen, and an analysed design put into
// the work area as the data check leaves it (levels by run, run means, the statistics of
// the dependent variable from the cases themselves).
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "exp/design_records.h"
#include "exp/design_spec.h"
#include "exp/design_work_area.h"
#include "exp/latin/latin_table.h"
#include "exp/latin/latin_work.h"
#include "tests/modlib/ui/screen/screen_support.h"

namespace latin_test {

// One case: its levels (one per factor) and its response.
struct Case {
    std::vector<int> levels;
    double y;
};

class LatinScreen : public screen_test::HeadlessScreen {
protected:
    void SetUp() override {
        start("");
        design::design_spec() = design::DesignSpec{};
        design::design_spec().mode = design::kModeAnalyse;
        design::design_spec().dependent = 1;
        design::design_case_block() = design::DesignCaseBlock{};
        design::level_letters() = 0;
        std::memset(design::design_work()->names, ' ', sizeof design::design_work()->names);
    }
    // The runs in the order of their first appearance; every run must appear equally often.
    void load(int order, int factors, const std::vector<Case>& cases) {
        using namespace design;
        LatinWork& w = latin_work();
        latin_square_table().order = int16_t(order);
        LatinSquareCounts& c = latin_square_counts();
        c.factors = int16_t(factors);
        c.runs = int16_t(order * order);
        design_case_block().independent_count = int16_t(factors);
        for (int f = 0; f < factors; ++f) design_work()->list1[f] = int16_t(f + 2);
        std::vector<std::vector<int>> runs;
        std::vector<double> sums;
        std::vector<int> counts;
        double mean = 0, squares = 0;
        for (size_t i = 0; i < cases.size(); ++i) {
            size_t r = 0;
            while (r < runs.size() && runs[r] != cases[i].levels) ++r;
            if (r == runs.size()) {
                runs.push_back(cases[i].levels);
                sums.push_back(0);
                counts.push_back(0);
            }
            sums[r] += cases[i].y;
            ++counts[r];
            const double old = mean;
            mean += (cases[i].y - old) / double(i + 1);
            squares += (cases[i].y - mean) * (cases[i].y - old);
        }
        for (size_t r = 0; r < runs.size(); ++r) {
            for (int f = 0; f < factors; ++f) w.design.matrix[f][r] = int8_t(runs[r][size_t(f)]);
            w.design.response[r] = sums[r] / counts[r];
            w.design.run_order[r] = int16_t(r + 1);
        }
        c.replications = int16_t(cases.size() / runs.size());
        latin_grand_mean() = mean;
        latin_grand_deviation() = std::sqrt(squares / double(cases.size() - 1));
    }
};

// The demo's tyre wear: a 4 by 4 Latin square (compound (car + position) mod 4 + 1) run
// twice.
inline std::vector<Case> tyre_wear() {
    const int wear[2][4][4] = {{{39, 39, 43, 41}, {40, 46, 39, 37}, {45, 38, 33, 40}, {42, 41, 40, 46}},
                               {{38, 41, 42, 39}, {43, 43, 40, 38}, {43, 39, 35, 41}, {41, 39, 42, 45}}};
    std::vector<Case> cases;
    for (int r = 0; r < 2; ++r)
        for (int car = 0; car < 4; ++car)
            for (int p = 0; p < 4; ++p) cases.push_back({{car + 1, p + 1, (car + p) % 4 + 1}, double(wear[r][car][p])});
    return cases;
}

}  // namespace latin_test

// In-process tests of the response-surface family: a headless screen, and the runs of an
// analysed experiment put into the design work area as the case reader leaves them.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "exp/design_records.h"
#include "exp/design_spec.h"
#include "exp/design_tables.h"
#include "exp/design_work_area.h"
#include "tests/modlib/ui/screen/screen_support.h"

namespace rsm_test {

struct DataRun {
    std::vector<float> levels;  // factors 1 to k
    int block;
    float response;
};

// The textbook chemical-process experiment (reaction time and temperature, star points at
// 1.414) in two blocks: the cube with three centre points, then the star with three.
inline std::vector<DataRun> process_runs() {
    const float a = 1.414f;
    return {{{-1, -1}, 1, 80.5f}, {{-1, 1}, 1, 81.5f}, {{1, -1}, 1, 82.0f}, {{1, 1}, 1, 83.5f},
            {{0, 0}, 1, 83.9f},   {{0, 0}, 1, 84.3f},  {{0, 0}, 1, 84.0f},  {{0, 0}, 2, 79.7f},
            {{0, 0}, 2, 79.8f},   {{0, 0}, 2, 79.5f},  {{a, 0}, 2, 78.4f},  {{-a, 0}, 2, 75.6f},
            {{0, a}, 2, 78.5f},   {{0, -a}, 2, 77.0f}};
}

class RsmScreen : public screen_test::HeadlessScreen {
protected:
    void SetUp() override { start(""); }
    // The runs as an analysed experiment of factor variables 1 to k ("X1", ...) and response
    // k + 1 ("Y"); blocks: the cube blocks of the design.
    void load(const std::vector<DataRun>& runs, int cube_blocks, float alpha) {
        using namespace design;
        DesignSpec& s = design_spec();
        s = DesignSpec{};
        s.mode = kModeAnalyse;
        const int k = int(runs.front().levels.size());
        s.factors = int16_t(k);
        s.runs = int16_t(runs.size());
        s.blocks = int16_t(cube_blocks);
        s.star_distance = alpha;
        s.dependent = int16_t(k + 1);
        s.blocking = cube_blocks > 1 ? int16_t(k + 2) : 0;
        DesignWorkArea& area = *design_work();
        for (int v = 0; v < k + 2; ++v) {
            std::memset(area.names[v], ' ', 8);
            const std::string name = v < k ? "X" + std::to_string(v + 1) : v == k ? "Y" : "BLOCK";
            std::memcpy(area.names[v], name.data(), name.size());
            if (v < k) area.list1[v] = int16_t(v + 1);
        }
        design_case_block().independent_count = int16_t(k);
        RsmDesignMatrix& m = rsm_design_matrix();
        s.cube_points = s.star_points = 0;
        for (size_t r = 0; r < runs.size(); ++r) {
            const DataRun& run = runs[r];
            m.levels[0][r] = run.response;
            bool cube = false, star = false;
            for (int j = 0; j < k; ++j) {
                m.levels[j + 1][r] = run.levels[size_t(j)];
                cube = cube || std::fabs(run.levels[size_t(j)]) == 1.0f;
                star = star || (run.levels[size_t(j)] != 0.0f && std::fabs(run.levels[size_t(j)]) != 1.0f);
            }
            m.block[r] = uint8_t(run.block);
            m.point_type[r] = uint8_t(cube ? 1 : star ? 2 : 3);
            s.cube_points = int16_t(s.cube_points + (cube ? 1 : 0));
            s.star_points = int16_t(s.star_points + (star ? 1 : 0));
            m.run_order[r] = int16_t(r + 1);
        }
        s.rsm_order = int16_t(s.star_points > 0 ? 2 : 1);
    }
};

}  // namespace rsm_test

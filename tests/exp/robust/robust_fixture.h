// In-process tests of the robust design family: a headless screen in a fresh folder, the
// arrays generated as the design summary generates them, and data files opened as the start
// panel opens them, with the panel's variable lists in the design work area.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "exp/design_records.h"
#include "exp/design_spec.h"
#include "exp/design_tables.h"
#include "exp/design_work_area.h"
#include "exp/exp_main.h"
#include "exp/robust/array_generator.h"
#include "exp/robust/robust_catalog.h"
#include "exp/robust/run_table.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/dos/units.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/session/start_panel.h"
#include "tests/modlib/ui/screen/screen_support.h"
#include "tests/support/program_files.h"

namespace robust_test {

using Rows = std::vector<std::vector<std::optional<double>>>;

// The catalogue's numbers of the arrays.
enum Array : int { L4 = 1, L8, L9, L12, L16, LPrime16, L18, L25, L27, L32, LPrime32 };

class RobustScreen : public screen_test::HeadlessScreen {
protected:
    void SetUp() override {
        start("");
        ASSERT_EQ(chdir(path("").c_str()), 0);
        design::design_spec() = design::DesignSpec{};
        design::design_case_block() = design::DesignCaseBlock{};
        design::robust_request() = design::RobustRequest{};
        design::sheet_toggle_flag() = 0;
        auto& names = design::orthogonal_array_catalog().names;
        std::memcpy(names[5], "L'16", 4);
        std::memcpy(names[10], "L'32", 4);
        modlib::weight_state().on = 0;
        modlib::session_block().selection_on = 0;
    }
    void TearDown() override { modlib::close_all_units(); }

    // The array with every column, as the summary generates it.
    static void generate(int array) {
        auto& c = design::orthogonal_array_catalog();
        c.chosen = int16_t(array);
        c.factors = design::array_entry(array).max_factors;
        c.runs = design::array_entry(array).runs;
        design::design_spec().mode = design::kModeGenerate;
        ASSERT_EQ(design::generate_orthogonal_array(16), 0);
    }

    // A data file opened as the session's data file; `factors` and `dependents` are the
    // variable numbers of the two lists.
    void open_data(const std::vector<testing_support::DataColumn>& columns, const Rows& rows,
                   const std::vector<int>& factors, const std::vector<int>& dependents,
                   int problem_type, int value_size = 4) {
        testing_support::write_file(path("TEST.QRX"),
                                    testing_support::data_file("ROBUST TEST", columns, rows, value_size));
        auto& s = modlib::session_block();
        std::memset(s.data_file_name, ' ', 40);
        std::memcpy(s.data_file_name, "TEST.QRX", 8);
        ASSERT_EQ(modlib::open_session_data_file(design::data_file_work()), 0);
        s.data_file_status = 3;
        design::DesignWorkArea& area = *design::design_work();
        std::memcpy(area.names, design::data_file_work().names, sizeof area.names);
        std::memcpy(area.missing, design::data_file_work().missing, sizeof area.missing);
        for (size_t i = 0; i < factors.size(); ++i) area.list1[i] = int16_t(factors[i]);
        for (size_t i = 0; i < dependents.size(); ++i) area.list2[i] = int16_t(dependents[i]);
        design::design_case_block().independent_count = int16_t(factors.size());
        design::robust_request().dependents = int16_t(dependents.size());
        design::robust_request().problem_type = int16_t(problem_type);
        design::design_spec().mode = design::kModeAnalyse;
    }
};

// Level of column f (1-based) at display position p (1-based) of the array just generated.
inline int level_at(int f, int p) {
    const auto& t = design::robust_run_table();
    return t.run_level[f - 1][t.run_order[p - 1] - 1];
}

}  // namespace robust_test

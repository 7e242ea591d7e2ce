// A procedure of a module's main menu run from its table row: where each screen's result
// leads, the help page each screen runs under, and the choice the first screen settles.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modlib/core/session/module_options.h"
#include "modlib/ui/session/module_procedures.h"

namespace {

using modlib::ModuleProcedure;

// The screens' calls ("F" first, "S" second, with the help page and the choice each saw)
// and the results they give, in turn.
std::vector<std::string> g_calls;
std::vector<int> g_first_results, g_second_results;

int take(std::vector<int>& results) {
    if (results.empty()) return 1;
    const int r = results.front();
    results.erase(results.begin());
    return r;
}

int first(int16_t& choice) {
    g_calls.push_back("F" + std::to_string(modlib::help_context()) + "/" + std::to_string(choice));
    if (choice == 0) choice = 7;  // as a definition dialog settles the chart kind
    return take(g_first_results);
}

int second(int16_t& choice) {
    g_calls.push_back("S" + std::to_string(modlib::help_context()) + "/" + std::to_string(choice));
    return take(g_second_results);
}

struct Case {
    const char* name;
    bool back_always;
    std::vector<int> first_results, second_results;
    int16_t choice;
    std::vector<std::string> calls;
    int16_t help_choice = 0;  // the choice whose screens run under page 9
};

class ModuleProcedureRun : public testing::TestWithParam<Case> {};

TEST_P(ModuleProcedureRun, FollowsTheScreensResults) {
    const Case& c = GetParam();
    g_calls.clear();
    g_first_results = c.first_results;
    g_second_results = c.second_results;
    const ModuleProcedure p{'x', first, second, 4, 5, c.back_always, c.help_choice, 9};
    modlib::run_module_procedure(p, c.choice);
    EXPECT_EQ(g_calls, c.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ModuleProcedureRun,
    testing::Values(
        Case{"FirstBack", false, {1}, {}, 2, {"F4/2"}},
        Case{"SecondDone", false, {0}, {0}, 2, {"F4/2", "S5/2"}},
        Case{"SecondBackThenDone", false, {0, 0}, {1, 0}, 2, {"F4/2", "S5/2", "F4/2", "S5/2"}},
        Case{"SecondBackThenFirstBack", false, {0, 1}, {1}, 2, {"F4/2", "S5/2", "F4/2"}},
        Case{"AlwaysBackAfterDone", true, {0, 0, 1}, {0, 2}, 2,
             {"F4/2", "S5/2", "F4/2", "S5/2", "F4/2"}},
        Case{"TheFirstSettlesTheChoice", false, {0, 0}, {1, 0}, 0,
             {"F4/0", "S5/7", "F4/7", "S5/7"}},
        Case{"AChoiceWithItsOwnPage", false, {0, 0}, {1, 0}, 7, {"F9/7", "S9/7", "F9/7", "S9/7"}, 7},
        Case{"OtherChoicesKeepTheScreensPages", false, {0}, {0}, 2, {"F4/2", "S5/2"}, 7},
        // The page follows the choice the first screen settles, and is set again each time.
        Case{"ThePageOfTheSettledChoice", false, {0, 0}, {1, 0}, 0, {"F4/0", "S9/7", "F9/7", "S9/7"}, 7}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace

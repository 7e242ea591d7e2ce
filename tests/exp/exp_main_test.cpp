// The design module's main program below the program level: the variable-list block of an
// analysis report, and the text the design start panel leaves when the user goes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "exp/design_records.h"
#include "exp/design_spec.h"
#include "exp/design_work_area.h"
#include "exp/exp_main.h"
#include "modlib/core/data/file_layout.h"
#include "modlib/core/data/selection_condition.h"
#include "modlib/core/output/output_line.h"
#include "tests/modlib/core/output/report_fixture.h"
#include "tests/modlib/ui/screen/screen_support.h"

namespace {

using namespace modlib;

class VariableListBlock : public report_test::ReportTest {
protected:
    void SetUp() override {
        report_test::ReportTest::SetUp();
        auto& s = session_block();
        report_test::set_field(s.data_file_name, 40, "LAB.QRX");
        report_test::set_field(s.data_file_header, kJobHeaderLength, "LABORATORY READINGS");
        s.variable_count = 2;
        s.case_count = 5;
        file_layout().value_size = 4;
        design::design_spec().mode = design::kModeAnalyse;
        design::design_spec().dependent = 2;
        // The first list: variable 1, as the specification panel stores it.
        design::design_case_block().independent_count = 1;
        ASSERT_NE(design::design_work(), nullptr);
        design::design_work()->list1[0] = 1;
        // A condition loaded from a file, and weights.
        auto& sc = selection_condition();
        sc = SelectionCondition{};
        std::memset(sc.text, ' ', sizeof sc.text);
        std::memcpy(sc.text, "V1=0.3", 6);
        sc.mode = 1;
        s.selection_on = 1;
        report_test::set_field(s.second_file_name, 40, "LAB.s");
        weight_state().on = 1;
        std::memcpy(weight_state().name, "RESP    ", 8);
    }
};

TEST_F(VariableListBlock, EndsWithTheSelectionAndWeightLines) {
    open_disk();
    design::print_variable_list_block(design::kFamilyTwoLevel);
    const std::string report = written();
    // A line blank over the whole width is written at the full width (79).
    const std::string blank = std::string(79, ' ') + "\r\n";
    const std::string tail = blank +
                             "CASE SELECTION CONDITION: LAB.s\r\n"
                             " Include if:\r\n"
                             "  V1=0.3\r\n" +
                             blank +  // the condition's second line
                             "Cases weighted by RESP\r\n" + blank;
    ASSERT_GE(report.size(), tail.size()) << report;
    EXPECT_EQ(report.substr(report.size() - tail.size()), tail) << report;
    EXPECT_NE(report.find("VARIABLE  LIST and missing data values:"), std::string::npos);
}

TEST_F(VariableListBlock, NothingInBriefStyle) {
    session_block().report_style = kStyleBrief;
    open_disk();
    design::print_variable_list_block(design::kFamilyTwoLevel);
    EXPECT_EQ(written(), "");
}

class LeavingThePanel : public screen_test::HeadlessScreen {};

TEST_F(LeavingThePanel, EscLeavesTheWaitTextOnThePanelRow) {
    start("<Esc>");
    auto& s = session_block();
    s.data_file_status = 1;
    s.output_device = kOutputOff;
    int16_t family = 0;
    EXPECT_EQ(design::design_start_panel(family), 1);
    // The panel row is 20 on 25 rows; the text from column 3 in the bar colour.
    EXPECT_EQ(screen_test::row_text(19).substr(0, 11), "   Wait ...");
    EXPECT_EQ(screen_test::attr_at(20, 3), screen_test::attr_at(20, 12));
}

}  // namespace

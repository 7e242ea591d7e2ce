// The definition of the regression control chart: X and Y chosen in the two-list dialog,
// then the data pass, with the refusals that send the user back to the choice.

#include "modlib/core/session/session_block.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/status_boxes.h"
#include "qua/regression/regression_chart.h"
#include "qua/regression/regression_pairs.h"
#include "qua/shewhart/chart_kinds.h"
#include "qua/shewhart/dialog_frame.h"
#include "qua/shewhart/sample_statistics.h"

namespace qua {
namespace {

constexpr char kChooseBoth[] = " Select an X (independent) and Y (dependent) variable.";
constexpr char kChooseTwo[] = " Select two different variables.";
constexpr char kOnlyFirst[] = " Only first 2500 pairs of data will be analyzed.";
constexpr char kNoVariance[] = " One of the variables has no variance.";
constexpr char kTooFew[] = " Less than 3 valid cases in file; cannot perform analysis.";
constexpr int kComputingColumn = 17;
// The variables in the printed report's list once X and Y are chosen.
constexpr int16_t kBothChosen = 2;

}  // namespace

int define_regression_chart() {
    RegressionPairs& p = regression_pairs();
    for (;;) {
        dialog::TwoVariables t{{" X (INDEPEPENDENT) VAR: ", " Y (DEPENDENT) VARIABLE: "},
                               {kChooseBoth, kChooseBoth}};
        if (dialog::choose_two_variables(t) == 1) {
            case_tally().code_list_count = 0;
            return 1;
        }
        if (t.variables[0] == t.variables[1]) {
            dialog::refuse(kChooseTwo);
            continue;
        }
        p.x_variable = t.variables[0];
        p.y_variable = t.variables[1];
        case_tally().code_list_count = kBothChosen;
        const int16_t row = modlib::session_block().progress_rows_requested;
        chart_message_row() = row;
        modlib::show_computing_box(row, kComputingColumn);
        int16_t more = 0, status = 0;
        read_regression_pairs(more, status);
        if (status == kPairsReady) {
            if (more) dialog::refuse(kOnlyFirst);
            publish_regression_report_inputs();
            return 0;
        }
        if (status == kPairsNoVariance) dialog::refuse(kNoVariance);
        else if (status == kPairsTooFew) dialog::refuse(kTooFew);
        // A read error or a break: no statistics to show, the choice again.
        else modlib::beep_times(1);
    }
}

}  // namespace qua

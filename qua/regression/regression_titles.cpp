// The regression equation's line.
#include "qua/regression/regression_titles.h"

#include "modlib/core/output/report_text.h"
#include "modlib/stats/text_helpers.h"
#include "qua/regression/regression_pairs.h"
#include "qua/shewhart/line_text.h"
#include "qua/shewhart/sample_statistics.h"

namespace qua {

void regression_equation(char* out, int length) {
    const RegressionPairs& p = regression_pairs();
    const ChartLine line = chart_line();
    LineText text;
    text.text(1, " Regression Equation:");
    modlib::put_output_text(22, 8, variable_name(p.y_variable));
    text.text(31, "=").real(33, float(line.a), 6).text(40, "+").real(42, float(line.b), 6).text(49, "*");
    modlib::put_output_text(51, 8, variable_name(p.x_variable));
    text.copy_to(out, length);
    modlib::collapse_blanks(out, int16_t(length));
}

}  // namespace qua

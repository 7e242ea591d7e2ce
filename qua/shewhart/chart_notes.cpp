// The notes of the variable charts' screens and the outputs refused without a sigma.
#include "qua/shewhart/chart_notes.h"

#include <string>

#include "modlib/ui/screen/screen_numbers.h"
#include "modlib/ui/screen/text_screen.h"
#include "qua/shewhart/chart_kinds.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/sample_statistics.h"
#include "qua/shewhart/spec_screen.h"

namespace qua {
namespace {

constexpr int kNoteCells = 27;
constexpr char kLeftOut[] = "Left out: ";
constexpr char kCases[] = " cases";
constexpr char kCodedOutside[] = "coded outside -99 to 999.";
constexpr char kRangesZero[] = "Every sample has range 0:";
constexpr char kNoLimits[] = "sigma 0, no control limits.";
constexpr char kNoSigma[] = " Sigma 0: no sample varies; give a standard sigma (s).";

}  // namespace

int32_t cases_left_out_for_codes() { return case_tally().codes_out_of_range; }

float sigma_in_use(int chart) {
    const ChartOptions& o = chart_options();
    if (chart == 1) return o.sigma_source == kFromData ? o.sigma_of_means : o.sigma_standard_1;
    return o.chart2_standards == kFromData ? o.dispersion_sigma : o.sigma_standard_2;
}

bool ranges_all_zero(int16_t kind) {
    return kind == kRChart && !(chart_options().mean_dispersion > 0);
}

void show_chart_notes(int row, int column, int16_t kind) {
    if (const int32_t n = cases_left_out_for_codes(); n > 0) {
        const std::string count = std::to_string(n);
        modlib::write_at(row, column, kLeftOut);
        modlib::write_field_text(row, column + int(sizeof kLeftOut) - 1, count.c_str());
        modlib::write_at(row, column + int(sizeof kLeftOut - 1 + count.size()), kCases);
        modlib::write_at(row + 1, column, kCodedOutside);
        row += 2;
    }
    if (kind != kRChart) return;
    // Drawn again after every option: a standard sigma gives the charts their limits.
    modlib::clear_cells(row, column, kNoteCells);
    modlib::clear_cells(row + 1, column, kNoteCells);
    if (ranges_all_zero(kind) && !(sigma_in_use(1) > 0 && sigma_in_use(2) > 0)) {
        modlib::write_at(row, column, kRangesZero);
        modlib::write_at(row + 1, column, kNoLimits);
    }
}

bool refused_without_sigma(bool chart1, bool chart2) {
    if (!(chart1 && !(sigma_in_use(1) > 0)) && !(chart2 && !(sigma_in_use(2) > 0))) return false;
    spec::refuse_option(kNoSigma);
    return true;
}

}  // namespace qua

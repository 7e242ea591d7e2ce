// The T² chart's limit and the shared fields it sets.
#include "qua/hotelling/hotelling_limits.h"

#include <cmath>
#include <cstring>

#include "modlib/stats/chart_constants.h"
#include "modlib/stats/missing_value.h"
#include "qua/hotelling/hotelling_data.h"
#include "qua/shewhart/chart_options.h"
#include "qua/shewhart/sample_statistics.h"

namespace qua {

// Computes the T² chart's upper limit from F, turns a T² back into its F value, and lends the
// definition to the shared chart fields for a while. hotelling_limits and t2_f_value use the same
// factor in opposite directions, so they must be given the same n and p to agree. Where n does not
// exceed p both give the missing value.
HotellingLimits hotelling_limits(float p_level, int p, float average_n) {
    HotellingLimits l;
    const double n = average_n;
    l.df2 = int16_t(std::lround(n - p));
    l.f = l.df2 >= 1 && p >= 1 ? modlib::f_critical_value(p_level, int16_t(p), l.df2)
                                : modlib::missing_real();
    if (modlib::single_not_missing(l.f) == 0 || !(n - p > 0)) {
        // Without F the limit cannot be given: no sample is judged against it.
        l.f = modlib::missing_real();
        l.ucl = modlib::missing_real();
        return l;
    }
    // With n = 25 and p = 5 the factor is 24 * 5 / 20, so the limit is 6 F.
    l.ucl = float((n - 1.0) * p / (n - p) * l.f);
    return l;
}

float t2_reference_size() {
    const ChartOptions& o = chart_options();
    if (o.hotelling_input == kT2Individuals && o.hotelling_standards == kT2FromFile)
        return float(hotelling_definition().matrix_cases);
    return o.average_n;
}

float t2_f_value(float t2, int p, float average_n) {
    const double n = average_n;
    // Written as negated comparisons so that a size that is not a number is turned away too.
    if (!(n - p > 0) || !(n - 1.0 > 0) || p < 1 || modlib::single_not_missing(t2) == 0)
        return modlib::missing_real();
    return float((n - p) * t2 / ((n - 1.0) * p));
}

// Saves the shared fields, then overwrites them; the destructor puts them back, so the object must
// live as long as the borrowed values are needed.
HotellingSharedFields::HotellingSharedFields() {
    ChartOptions& o = chart_options();
    SampleStatistics& s = sample_statistics();
    CaseTally& t = case_tally();
    const HotellingDefinition& d = hotelling_definition();
    sample_input_ = o.sample_input;
    measurement_selected_ = o.measurement_selected;
    code_variable_ = s.code_variable;
    list_count_ = t.code_list_count;
    // The whole list is saved, though only the first measurement_count entries are replaced below.
    std::memcpy(list_, s.variable_list, sizeof list_);
    o.sample_input = o.hotelling_input == kT2Individuals ? kSummaryInput : kRawInput;
    o.measurement_selected = 1;
    s.code_variable = o.hotelling_input == kT2Individuals ? 0 : d.identifier;
    t.code_list_count = d.measurement_count;
    std::memcpy(s.variable_list, d.measurements, sizeof(int16_t) * size_t(d.measurement_count));
}

HotellingSharedFields::~HotellingSharedFields() {
    ChartOptions& o = chart_options();
    SampleStatistics& s = sample_statistics();
    o.sample_input = sample_input_;
    o.measurement_selected = measurement_selected_;
    s.code_variable = code_variable_;
    case_tally().code_list_count = list_count_;
    std::memcpy(s.variable_list, list_, sizeof list_);
}

}  // namespace qua

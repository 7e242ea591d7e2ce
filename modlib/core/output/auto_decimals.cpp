// The decimals of a real that fit a field of a given width.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "modlib/core/output/decimal_digits.h"
#include "modlib/stats/missing_value.h"
#include "modlib/core/output/number_format.h"

namespace modlib {

int16_t auto_decimals(const void* value, int16_t value_size, int16_t width,
                      int16_t& decimals) {
    double x;
    if (value_size == 8) {
        std::memcpy(&x, value, sizeof x);
        if (special_code_double(x)) return 0;
    } else {
        float v;
        std::memcpy(&v, value, sizeof v);
        if (special_code_single(v)) return 0;
        x = single_as_decimal(v);
    }
    if (std::isnan(x)) return 0;  // not a number: nothing to fit
    if (std::isinf(x)) {
        decimals = 0;
        return 1;
    }
    const DecimalDigits d = decimal_digits(std::fabs(x), std::min(width + 1, 14));
    const int f = width - (x < 0 ? 1 : 0) - 1;
    const int e = d.zero ? 0 : d.exponent;
    int fit;
    if (e > f) {
        fit = -1;
    } else if (e >= 0) {
        fit = f - e;  // e = f gives 0; e = 0 gives f
        bool all_nines = true;
        for (int i = 0; i < f && all_nines; ++i) all_nines = d.at(i) == '9';
        if (!d.zero && all_nines && d.at(f) >= '5') --fit;  // rounding adds an integer digit
    } else {
        fit = f;
    }
    if (fit < 0) {
        decimals = 0;
        return 1;
    }
    decimals = int16_t(std::min(int(decimals), fit));
    return 0;
}

}  // namespace modlib

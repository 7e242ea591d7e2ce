// I. D. Hill, "Algorithm AS 66: The normal integral", Applied Statistics 22 (1973) 424-427.
// The constants are the published ones, each rounded to single precision as the algorithm
// was written; the arithmetic is double precision.
#include "modlib/stats/normal_tail.h"

#include <cmath>

namespace modlib {
namespace {

constexpr double single(float v) { return static_cast<double>(v); }

constexpr double kLowerLimit = single(7.0f);    // beyond it the lower tail is 1
constexpr double kUpperLimit = single(18.66f);  // beyond it the upper tail is 0
constexpr double kSplit = single(1.28f);

constexpr double kP = single(0.398942280444f);
constexpr double kQ = single(0.39990348504f);
constexpr double kR = single(0.398942280385f);
constexpr double kA1 = single(5.75885480458f);
constexpr double kA2 = single(2.62433121679f);
constexpr double kA3 = single(5.92885724438f);
constexpr double kB1 = single(-29.8213557807f);
constexpr double kB2 = single(48.6959930692f);
constexpr double kC1 = single(-3.8052e-8f);
constexpr double kC2 = single(3.98064794e-4f);
constexpr double kC3 = single(-0.151679116635f);
constexpr double kC4 = single(4.8385912808f);
constexpr double kC5 = single(0.742380924027f);
constexpr double kC6 = single(3.99019417011f);
constexpr double kD1 = single(1.00000615302f);
constexpr double kD2 = single(1.98615381364f);
constexpr double kD3 = single(5.29330324926f);
constexpr double kD4 = single(-15.1508972451f);
constexpr double kD5 = single(30.789933034f);

}  // namespace

void normal_tail_p(float z_in, uint8_t upper, float& result) {
    bool up = upper != 0;
    double z = z_in;
    if (z < 0.0) {
        up = !up;
        z = -z;
    }
    double area = 0.0;  // the upper tail beyond z
    if (z <= kLowerLimit || (up && z <= kUpperLimit)) {
        const double y = 0.5 * z * z;
        if (z > kSplit) {
            // The continued fraction, evaluated from its innermost term out.
            double fraction = z + kC6;
            fraction = z + kC5 + kD5 / fraction;
            fraction = z + kC4 + kD4 / fraction;
            fraction = z + kC3 + kD3 / fraction;
            fraction = z + kC2 + kD2 / fraction;
            fraction = z + kC1 + kD1 / fraction;
            area = kR * std::exp(-y) / fraction;
        } else {
            area = 0.5 - z * (kP - kQ * y / (y + kA1 + kB1 / (y + kA2 + kB2 / (y + kA3))));
        }
    }
    if (!up) area = 1.0 - area;
    result = static_cast<float>(area);
}

}  // namespace modlib

// Exact binary-to-decimal conversion with a small fixed-size big integer (base 10^9 limbs).
#include "modlib/core/output/decimal_digits.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace modlib {

namespace {

constexpr uint32_t kLimbBase = 1000000000u;

// Holds up to 96 * 9 decimal digits: enough for 2^53 * 5^1074 (767 digits) and 2^1024.
class BigDecimal {
public:
    explicit BigDecimal(uint64_t v) {
        while (v != 0) {
            limb_[used_++] = uint32_t(v % kLimbBase);
            v /= kLimbBase;
        }
    }
    void multiply(uint32_t m) {
        uint64_t carry = 0;
        for (int i = 0; i < used_; ++i) {
            uint64_t v = uint64_t(limb_[i]) * m + carry;
            limb_[i] = uint32_t(v % kLimbBase);
            carry = v / kLimbBase;
        }
        while (carry != 0 && used_ < int(limb_.size())) {
            limb_[used_++] = uint32_t(carry % kLimbBase);
            carry /= kLimbBase;
        }
    }
    void multiply_power(uint32_t base, uint32_t chunk, int chunk_exponent, int exponent) {
        while (exponent >= chunk_exponent) {
            multiply(chunk);
            exponent -= chunk_exponent;
        }
        uint32_t rest = 1;
        while (exponent-- > 0) rest *= base;
        if (rest != 1) multiply(rest);
    }
    // Writes the decimal digits (no leading zeros) into out; returns their number.
    int digits(char* out) const {
        int n = 0;
        for (int i = used_ - 1; i >= 0; --i) {
            char group[9];
            uint32_t v = limb_[i];
            for (int k = 8; k >= 0; --k) {
                group[k] = char('0' + v % 10);
                v /= 10;
            }
            int from = 0;
            if (i == used_ - 1)
                while (from < 8 && group[from] == '0') ++from;
            for (int k = from; k < 9; ++k) out[n++] = group[k];
        }
        return n;
    }

private:
    std::array<uint32_t, 96> limb_{};
    int used_ = 0;
};

// The digits of a text in the scientific notation of to_chars ("d.ddde+XX").
template <class Real>
DecimalDigits shortest_of(Real magnitude) {
    DecimalDigits d;
    std::fill(d.digit, d.digit + kMaxDecimalDigits, '0');
    d.count = 1;
    if (!(magnitude > Real(0)) || !std::isfinite(magnitude)) return d;  // zero
    char text[48];
    const auto [end, error] =
        std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific);
    if (error != std::errc{}) return d;
    int n = 0;
    const char* p = text;
    for (; p < end && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9' && n < kMaxDecimalDigits) d.digit[n++] = *p;
    int exponent10 = 0;
    if (p < end) std::from_chars(p + 1 + (p[1] == '+'), end, exponent10);
    d.count = std::max(n, 1);
    d.exponent = exponent10 + 1;
    d.zero = false;
    return d;
}

}  // namespace

int DecimalDigits::significant() const {
    if (zero) return 0;
    int n = count;
    while (n > 0 && digit[n - 1] == '0') --n;
    return n;
}

void DecimalDigits::round_up_at(int keep) {
    if (keep > count) return;  // the digit that would round is beyond the held ones
    int i = keep - 1;
    for (int k = std::max(keep, 0); k < count; ++k) digit[k] = '0';
    while (i >= 0 && digit[i] == '9') digit[i--] = '0';
    if (i >= 0) {
        ++digit[i];
    } else {
        digit[0] = '1';
        for (int k = 1; k < count; ++k) digit[k] = '0';
        ++exponent;
    }
    zero = false;
}

DecimalDigits decimal_digits(double magnitude, int count) {
    DecimalDigits d;
    d.count = std::clamp(count, 1, kMaxDecimalDigits);
    std::fill(d.digit, d.digit + kMaxDecimalDigits, '0');

    const uint64_t bits = std::bit_cast<uint64_t>(magnitude) & ~(uint64_t(1) << 63);
    const int biased = int(bits >> 52);
    uint64_t mantissa = bits & ((uint64_t(1) << 52) - 1);
    int exponent2 = -1074;
    if (biased != 0) {
        mantissa |= uint64_t(1) << 52;
        exponent2 = biased - 1075;
    }
    if (mantissa == 0 || biased == 0x7FF) return d;  // zero (infinity and NaN never come here)

    // value = mantissa * 2^exponent2 = big / 10^shift
    BigDecimal big(mantissa);
    int shift = 0;
    if (exponent2 >= 0) {
        big.multiply_power(2, 1u << 29, 29, exponent2);
    } else {
        shift = -exponent2;
        big.multiply_power(5, 1220703125u, 13, shift);  // 5^13
    }
    char all[96 * 9];
    const int length = big.digits(all);

    d.zero = false;
    d.exponent = length - shift;
    const int take = std::min(length, d.count);
    std::copy(all, all + take, d.digit);
    if (length > d.count && all[d.count] >= '5') d.round_up_at(d.count);
    return d;
}

DecimalDigits shortest_digits(double magnitude) { return shortest_of(magnitude); }
DecimalDigits shortest_digits(float magnitude) { return shortest_of(magnitude); }

}  // namespace modlib

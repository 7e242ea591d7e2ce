// Exact decimal digits of a binary double: the value it holds, not the text it was typed
// as, rounded (half up) to a requested number of significant digits; and the shortest
// digits that read back as the same double or float, the number a value stands for. The
// number writers build every text from these digits; nothing here goes through printf.
#pragma once

namespace modlib {

constexpr int kMaxDecimalDigits = 20;

// magnitude = 0.d1 d2 ... dn * 10^exponent with d1 != 0, or zero (all digits '0', exponent 0).
struct DecimalDigits {
    char digit[kMaxDecimalDigits];  // '0' to '9'; always `count` digits, zero-padded
    int count = 0;
    int exponent = 0;
    bool zero = true;

    // Digit i (0-based); '0' outside the held digits.
    char at(int i) const { return (i >= 0 && i < count) ? digit[i] : '0'; }
    // Digits up to the last non-zero one (0 for zero).
    int significant() const;
    // Keeps digits 0 .. keep-1 and adds one to the last of them, carrying; all nines give
    // "1000..." with the exponent raised by one. keep 0 rounds 0.d... up to 0.1 * 10^(e+1).
    void round_up_at(int keep);
};

// magnitude must be finite and not negative; count is clamped to 1 .. kMaxDecimalDigits.
DecimalDigits decimal_digits(double magnitude, int count);

// The fewest digits that read back as the magnitude (at most 17 for a double, 9 for a
// float): 2.675 gives 2675, the 4-byte 2.675 too. magnitude finite and not negative.
DecimalDigits shortest_digits(double magnitude);
DecimalDigits shortest_digits(float magnitude);

}  // namespace modlib

// Layout of a real in a field: fixed form, exponent forms, stars, the special marks, and the
// rounding of the last written digit with its carry through the field.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string>

#include "modlib/core/output/decimal_digits.h"
#include "modlib/stats/missing_value.h"
#include "modlib/core/output/number_parse.h"
#include "modlib/core/output/number_text.h"

namespace modlib {

namespace {

char g_rule_character = '-';

int digit_count(int v) {
    int n = 1;
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
}

// Appends characters to a field, never past its width.
struct FieldText {
    char* field;
    int width;
    int pos = 0;
    void put(char c) {
        if (pos >= 0 && pos < width) field[pos] = c;
        ++pos;
    }
    void put_number(int v) {
        char buf[12];
        int n = 0;
        do {
            buf[n++] = char('0' + v % 10);
            v /= 10;
        } while (v > 0);
        while (n > 0) put(buf[--n]);
    }
    void fill(char c) {
        for (int i = 0; i < width; ++i) field[i] = c;
    }
};

NumberText special_text(int code, int width, char* field) {
    FieldText t{field, width};
    if (code == 1 || code > 5) {
        t.fill(' ');
        for (int p : {width / 2, width / 2 + 1})
            if (p >= 1 && p <= width) field[p - 1] = '-';
    } else {
        t.fill(code == 2 ? '.' : code == 3 ? ' ' : code == 4 ? g_rule_character : '*');
    }
    return {width, 0};
}

enum class Carry { done, restart };

// Adds one to the character at `last` (a digit or the point) and carries leftwards.
Carry carry_into_field(char* field, int last) {
    for (int i = last; i >= 0; --i) {
        char c = field[i];
        if (c == '.') continue;
        if (c == '9') {
            field[i] = '0';
            continue;
        }
        if (c >= '0' && c <= '8') {
            field[i] = char(c + 1);
            return Carry::done;
        }
        if (c == ' ' || c == '+' || c == '-') {
            if (i > 0) {
                field[i - 1] = c;
                field[i] = '1';
                return Carry::done;
            }
            if (c == ' ') {
                field[i] = '1';
                return Carry::done;
            }
        }
        return Carry::restart;  // a sign in the first position, or anything else
    }
    return Carry::restart;  // ran past the field's first position
}

// The digits a layout works from: the value converted to the precision, whose count,
// exponent and significant digits decide the layout, and the value's own shortest digits,
// which settle a tie that the conversion made (a value is rounded once).
struct Digits {
    DecimalDigits shown;
    DecimalDigits value;

    // Whether the digits from index `at` on round the written ones up.
    bool rounds_up(int at) const {
        if (shown.zero) return false;
        const char c = shown.at(at);
        if (c != '5') return c > '5';
        for (int i = at + 1; i < shown.count; ++i)
            if (shown.digit[i] != '0') return true;
        return value.at(at) >= '5';
    }
};

struct Pass {
    NumberText text;
    int round_index = 0;  // digit index of the first digit not written
    int last = -1;        // field position of the last written digit or point
    bool round = false;
};

// What every form of one value in one field shares.
struct Layout {
    const DecimalDigits& d;
    FieldText t;
    bool left;
    int s;       // 1 with a sign
    char sign;
    int e;       // decimal exponent: x = 0.d1d2... * 10^e
    int significant;
    int I;       // integer digits
    int p;       // 1 with a point
    int F;       // decimals
    char lead;   // the character before the number: blank or zero
};

Pass stars(Layout& l, int result) {
    Pass pass;
    l.t.fill('*');
    pass.text = {l.t.width, result};
    pass.round_index = -1;  // no digit to round
    return pass;
}

// The integer part does not fit: digits and a decimal exponent, or stars.
Pass exponent_form(Layout& l) {
    Pass pass;
    const int width = l.t.width;
    const int g = l.e < 11 ? 2 : l.e < 101 ? 3 : 4;
    if (width < g + l.s + 1) return stars(l, kResultExponent);
    const int k = std::min(l.significant + l.s, width - g);
    if (!l.left)
        for (int i = 0; i < width - k - g; ++i) l.t.put(' ');
    if (l.s) l.t.put(l.sign);
    int written = k - l.s;
    for (int i = 0; i < written; ++i) l.t.put(l.d.at(i));
    int exponent = l.e + l.s - k;
    if (digit_count(exponent) < g - 1) {
        l.t.put(l.d.at(written++));
        --exponent;
    }
    pass.last = l.t.pos - 1;
    l.t.put('E');
    l.t.put_number(exponent);
    pass.round_index = written;
    pass.text = {l.left ? l.t.pos : width, kResultExponent};
    return pass;
}

// A small number as its significant digits after the point and "E-" with the zeros they
// stand for: as many digits as the field holds beside the sign, the point and the exponent.
Pass small_exponent_form(Layout& l, int zeros, int digits, int exponent_width) {
    Pass pass;
    const int width = l.t.width;
    if (!l.left)
        for (int i = 0; i < width - l.s - l.p - digits - exponent_width; ++i) l.t.put(' ');
    if (l.s) l.t.put(l.sign);
    l.t.put('.');
    for (int i = 0; i < digits; ++i) l.t.put(l.d.at(i));
    pass.last = l.t.pos - 1;
    l.t.put('E');
    l.t.put('-');
    l.t.put_number(zeros);
    pass.round_index = digits;
    pass.text = {l.left ? l.t.pos : width, kResultSmallExponent};
    return pass;
}

// The integer digits, the point and the decimals, after the leading blanks or zeros.
Pass fixed_form(Layout& l, int zeros) {
    Pass pass;
    const int width = l.t.width;
    const int leading = l.left ? 0 : width - l.I - l.s - l.p - l.F;
    for (int i = 0; i < leading; ++i) l.t.put(l.lead);
    if (l.s) l.t.put(l.sign);
    for (int i = 0; i < l.I; ++i) l.t.put(l.d.zero ? '0' : l.d.at(i));
    pass.last = l.t.pos - 1;
    if (l.p) {
        l.t.put('.');
        pass.text.result = l.t.pos;
        pass.last = l.t.pos - 1;
    }
    // Decimals beyond the conversion's digits are not written.
    const int F = std::max(0, std::min(l.F, l.d.count + zeros - l.I));
    for (int j = 1; j <= F; ++j) l.t.put(l.d.zero ? '0' : l.d.at(l.e - 1 + j));
    if (F > 0) pass.last = l.t.pos - 1;
    pass.round_index = l.e + F;
    pass.text.length = l.left ? l.t.pos : width;
    return pass;
}

// A small number whose digits the decimals do not hold takes the exponent form when the
// caller allows it; in a field too narrow for that the decimals show what they reach of
// it, and stars only when they reach none of its digits.
Pass small_or_fixed_form(Layout& l, bool small_exponent, int zeros) {
    if (small_exponent && l.e < 0 && !l.d.zero && zeros + l.significant > l.F) {
        const int exponent_width = zeros <= 9 ? 3 : zeros <= 99 ? 4 : 5;
        const int digits = std::min(l.t.width - exponent_width - l.p - l.s, l.d.count);
        if (digits >= 1) return small_exponent_form(l, zeros, digits, exponent_width);
        if (l.F <= zeros) return stars(l, kResultSmallExponent);
    }
    return fixed_form(l, zeros);
}

Pass layout(const Digits& digits, bool negative, const RealTextFormat& f, int width,
            char* field) {
    const DecimalDigits& d = digits.shown;
    Layout l{d, FieldText{field, width}, (f.flags & kFlagLeftAligned) != 0,
             (negative || (f.flags & kFlagSign)) ? 1 : 0, negative ? '-' : '+', d.exponent,
             d.significant(), 0, 1, std::max(f.decimals, 0), ' '};
    l.I = d.zero ? 1 : (l.e >= 1 ? l.e : 0);
    if ((f.flags & kFlagPointIfFraction) && (d.zero || l.significant <= l.e)) {
        l.p = 0;
        l.F = 0;
        if ((f.flags & kFlagLeadingZeros) && l.s == 0 && !l.left) l.lead = '0';
    }
    if ((f.flags & kFlagAutoDecimals) && l.I == 0) l.F = width - l.s - l.p;
    if (!l.left) l.t.fill(l.lead);

    // Integer digits that fill the field leave out the point rather than lose digits.
    if (l.p == 1 && width == l.I + l.s) {
        l.p = 0;
        l.F = 0;
    }
    Pass pass;
    if (width < l.I + l.p + l.s) {
        pass = exponent_form(l);
    } else {
        l.F = std::min(l.F, width - l.I - l.s - l.p);
        const int zeros = l.e < 0 ? -l.e : 0;
        pass = small_or_fixed_form(l, f.small_exponent, zeros);
    }
    pass.round = pass.round_index >= 0 && digits.rounds_up(pass.round_index);
    return pass;
}

}  // namespace

void set_number_rule_character(char c) { g_rule_character = c; }
char number_rule_character() { return g_rule_character; }

double single_as_decimal(float value) {
    if (!std::isfinite(value) || value == 0.0f) return double(value);
    const DecimalDigits d = decimal_digits(std::fabs(double(value)), kSingleDigits);
    double x = 0.0;
    if (!nearest_double(std::string(d.digit, size_t(d.count)), d.exponent, x)) return double(value);
    return value < 0.0f ? -x : x;
}

RealValue real_from_single(float value) {
    RealValue v;
    v.special = special_code_single(value);
    v.x = v.special ? 0.0 : single_as_decimal(value);
    v.single = v.special == 0 && std::isfinite(value);
    v.single_value = value;
    return v;
}

RealValue real_from_double(double value) {
    RealValue v;
    v.special = special_code_double(value);
    v.x = v.special ? 0.0 : value;
    return v;
}

NumberText format_real_text(const RealValue& value, const RealTextFormat& format, char* field) {
    const int width = std::clamp(format.width, 0, kMaxNumberField);
    if (value.special != 0) return special_text(value.special, width, field);
    if (std::isnan(value.x)) return special_text(1, width, field);  // any other NaN: missing
    if (std::isinf(value.x)) {
        std::memset(field, '*', size_t(width));
        return {width, kResultExponent};
    }

    const bool negative = value.x < 0;
    Digits digits;
    digits.value = value.single ? shortest_digits(std::fabs(value.single_value))
                                : shortest_digits(std::fabs(value.x));
    digits.shown = decimal_digits(std::fabs(value.x), std::min(format.precision, 20));
    char saved[kMaxNumberField];
    std::memcpy(saved, field, size_t(width));

    Pass pass;
    for (int attempt = 0; attempt < 4; ++attempt) {
        std::memcpy(field, saved, size_t(width));
        pass = layout(digits, negative, format, width, field);
        if (!pass.round) break;
        if (pass.last >= 0 && carry_into_field(field, pass.last) == Carry::done) break;
        // The carry left the field: round the digits themselves and lay the field out again.
        digits.shown.round_up_at(pass.round_index);
        digits.value = digits.shown;
    }
    pass.text.length = std::min(pass.text.length, width);
    return pass.text;
}

}  // namespace modlib

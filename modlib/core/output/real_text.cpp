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

struct Pass {
    NumberText text;
    int round_index = 0;  // digit index of the first digit not written
    int last = -1;        // field position of the last written digit or point
    bool round = false;
};

Pass layout(const DecimalDigits& d, bool negative, const RealTextFormat& f, int width,
            char* field) {
    Pass pass;
    const bool left = (f.flags & kFlagLeftAligned) != 0;
    const int s = (negative || (f.flags & kFlagSign)) ? 1 : 0;
    const char sign = negative ? '-' : '+';
    const int e = d.exponent;
    const int significant = d.significant();
    const int I = d.zero ? 1 : (e >= 1 ? e : 0);

    int p = 1;
    int D = std::max(f.decimals, 0);
    char lead = ' ';
    if ((f.flags & kFlagPointIfFraction) && (d.zero || significant <= e)) {
        p = 0;
        D = 0;
        if ((f.flags & kFlagLeadingZeros) && s == 0 && !left) lead = '0';
    }
    int F = ((f.flags & kFlagAutoDecimals) && I == 0) ? width - s - p : D;

    FieldText t{field, width};
    if (!left) t.fill(lead);

    if (width < I + p + s) {  // the integer part does not fit: exponent form
        const int g = e < 11 ? 2 : e < 101 ? 3 : 4;
        pass.text.result = kResultExponent;
        if (width < g + s + 1) {
            t.fill('*');
            pass.text.length = width;
            return pass;
        }
        const int k = std::min(significant + s, width - g);
        if (!left)
            for (int i = 0; i < width - k - g; ++i) t.put(' ');
        if (s) t.put(sign);
        int written = k - s;
        for (int i = 0; i < written; ++i) t.put(d.at(i));
        int exponent = e + s - k;
        if (digit_count(exponent) < g - 1) {
            t.put(d.at(written++));
            --exponent;
        }
        pass.last = t.pos - 1;
        t.put('E');
        t.put_number(exponent);
        pass.round_index = written;
        pass.text.length = left ? t.pos : width;
        pass.round = d.at(written) >= '5';
        return pass;
    }

    F = std::min(F, width - I - s - p);
    const int leading = left ? 0 : width - I - s - p - F;
    for (int i = 0; i < leading; ++i) t.put(lead);
    if (s) t.put(sign);
    for (int i = 0; i < I; ++i) t.put(d.zero ? '0' : d.at(i));
    pass.last = t.pos - 1;
    if (p) {
        t.put('.');
        pass.text.result = t.pos;
        pass.last = t.pos - 1;
    }
    const int Z = e < 0 ? -e : 0;

    if (f.small_exponent && e < 0 && !d.zero && Z + significant > F) {
        const int t_width = Z <= 9 ? 3 : Z <= 99 ? 4 : 5;
        const int room = std::min(width - leading - t_width - p - s, d.count);
        pass.text.result = kResultSmallExponent;
        if (room < 1) {
            t.fill('*');
            pass.text.length = width;
            return pass;
        }
        for (int i = 0; i < room; ++i) t.put(d.at(i));
        pass.last = t.pos - 1;
        t.put('E');
        t.put('-');
        t.put_number(Z);
        pass.round_index = room;
        pass.round = d.at(room) >= '5';
        pass.text.length = left ? t.pos : width;
        return pass;
    }

    // Decimals beyond the conversion's digits are not written.
    F = std::max(0, std::min(F, d.count + Z - I));
    for (int j = 1; j <= F; ++j) t.put(d.zero ? '0' : d.at(e - 1 + j));
    if (F > 0) pass.last = t.pos - 1;
    pass.round_index = e + F;
    pass.round = !d.zero && d.at(e + F) >= '5';
    pass.text.length = left ? t.pos : width;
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
    DecimalDigits d = decimal_digits(std::fabs(value.x), std::min(format.precision, 20));
    char saved[kMaxNumberField];
    std::memcpy(saved, field, size_t(width));

    Pass pass;
    for (int attempt = 0; attempt < 4; ++attempt) {
        std::memcpy(field, saved, size_t(width));
        pass = layout(d, negative, format, width, field);
        if (!pass.round) break;
        if (pass.last >= 0 && carry_into_field(field, pass.last) == Carry::done) break;
        // The carry left the field: round the digits themselves and lay the field out again.
        d.round_up_at(pass.round_index);
    }
    pass.text.length = std::min(pass.text.length, width);
    return pass.text;
}

}  // namespace modlib

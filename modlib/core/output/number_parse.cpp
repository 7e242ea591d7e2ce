// The number reader. Reals are converted from their decimal digits with correct rounding,
// so that a typed 0.3 is the double nearest to 0.3.
#include "modlib/core/output/number_parse.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

#include "modlib/core/output/output_line.h"

namespace modlib {

namespace {

constexpr double kRealLimit = 1.7e308;
constexpr double kSingleLimit = 3.0e38;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool nearest_double(const std::string& digits, long exponent10, double& out) {
    if (digits.empty()) {
        out = 0.0;
        return true;
    }
    if (exponent10 > 310) return false;
    if (exponent10 < -400) {
        out = 0.0;
        return true;
    }
    std::string text = digits;
    text += 'e';
    char buf[24];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, exponent10 - long(digits.size()));
    (void)ec;
    text.append(buf, end);
    double v = 0.0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        if (exponent10 > 0) return false;
        v = 0.0;
    }
    out = v;
    return std::isfinite(v);
}

namespace {

void store_integer(int kind, int64_t v, void* value, bool& overflow) {
    const int64_t limit = kind == kKindByte ? 127 : kind == kKindShort ? 32767 : 2147483647;
    if (kind <= kKindLong && (v > limit || v < -limit)) {
        overflow = true;
        return;
    }
    switch (kind) {
        case kKindByte: {
            const int8_t x = int8_t(v);
            std::memcpy(value, &x, sizeof x);
            break;
        }
        case kKindShort: {
            const int16_t x = int16_t(v);
            std::memcpy(value, &x, sizeof x);
            break;
        }
        case kKindLong: {
            const int32_t x = int32_t(v);
            std::memcpy(value, &x, sizeof x);
            break;
        }
        case kKindSingle: {
            const float x = float(v);
            std::memcpy(value, &x, sizeof x);
            break;
        }
        default: {
            const double x = double(v);
            std::memcpy(value, &x, sizeof x);
            break;
        }
    }
}

void store_real(int kind, double v, void* value, bool& overflow) {
    if (kind == kKindSingle) {
        if (std::fabs(v) > kSingleLimit) {
            overflow = true;
            return;
        }
        const float x = float(v);
        std::memcpy(value, &x, sizeof x);
    } else {
        std::memcpy(value, &v, sizeof v);
    }
}

}  // namespace

int16_t read_number_text(int kind, uint8_t flags, void* value, int16_t& position,
                         const char* text, int16_t end, bool& ok, bool& overflow) {
    ok = false;
    overflow = false;
    if (kind < kKindByte || kind > kKindDouble) kind = kKindDouble;
    const int last = (flags & kParseAbsoluteEnd) ? int(end) : int(position) + int(end);
    int pos = std::max(int(position), 1);
    auto at = [&](int p) { return text[p - 1]; };
    auto fail = [&](int16_t code) {
        position = int16_t(std::min(pos, 32767));
        return code;
    };

    // 1. Up to the number's first character.
    for (;; ++pos) {
        if (pos > last) return fail(kParseEndReached);
        const char c = at(pos);
        if (is_digit(c) || c == '+' || c == '-' || c == '.') break;
        if ((c == ' ' && (flags & kParseSkipBlanks)) || (flags & kParseSkipAny)) continue;
        return fail(kParseBadCharacter);
    }

    // 2. Sign.
    bool negative = false;
    if (at(pos) == '+' || at(pos) == '-') {
        negative = at(pos) == '-';
        ++pos;
        while (pos <= last && at(pos) == ' ') ++pos;
        if (pos > last || !(is_digit(at(pos)) || at(pos) == '.')) return fail(kParseBadAfterSign);
    }

    // 3. Digits.
    const bool integer = (flags & kParseInteger) || kind <= kKindLong;
    if (integer) {
        int64_t v = 0;
        bool any = false;
        for (; pos <= last && is_digit(at(pos)); ++pos) {
            v = v * 10 + (at(pos) - '0');
            if (v > 2147483647) {
                overflow = true;
                return fail(kParseIntegerTooLarge);
            }
            any = true;
        }
        // A lone point is no number; ".5" read as an integer is 0.
        if (!any && !(pos < last && at(pos) == '.' && is_digit(at(pos + 1))))
            return fail(kParseBadAfterSign);
        store_integer(kind, negative ? -v : v, value, overflow);
    } else {
        std::string digits;  // significant digits, leading zeros dropped
        long exponent10 = 0;  // value = 0.digits * 10^exponent10
        bool any = false;
        for (; pos <= last && is_digit(at(pos)); ++pos) {
            any = true;
            if (digits.empty() && at(pos) == '0') continue;
            digits += at(pos);
            ++exponent10;
        }
        if (pos <= last && at(pos) == '.') {
            for (++pos; pos <= last && is_digit(at(pos)); ++pos) {
                any = true;
                if (digits.empty() && at(pos) == '0') {
                    --exponent10;
                    continue;
                }
                digits += at(pos);
            }
        }
        if (!any) return fail(kParseBadAfterSign);
        double mantissa = 0.0;
        if (!nearest_double(digits, exponent10, mantissa) || mantissa > kRealLimit) {
            overflow = true;
            return fail(kParseRealTooLarge);
        }

        // 4. Exponent.
        long exponent = 0;
        if ((flags & kParseExponent) && pos <= last &&
            std::strchr("EeDd", at(pos)) != nullptr && at(pos) != '\0') {
            ++pos;
            bool exponent_negative = false;
            if (pos <= last && (at(pos) == '+' || at(pos) == '-')) {
                exponent_negative = at(pos) == '-';
                ++pos;
            }
            if (pos > last || !is_digit(at(pos))) return fail(kParseNoExponent);
            for (; pos <= last && is_digit(at(pos)); ++pos) {
                exponent = exponent * 10 + (at(pos) - '0');
                if (exponent > 308) return fail(kParseExponentRange);
            }
            if (exponent_negative) exponent = -exponent;
        }
        double v = mantissa;
        if (exponent != 0 && (!nearest_double(digits, exponent10 + exponent, v) || v > kRealLimit)) {
            overflow = true;
            return fail(kParseScaledTooLarge);
        }
        store_real(kind, negative ? -v : v, value, overflow);
    }

    // 5. Done.
    position = int16_t(std::clamp((flags & kParseToEnd) ? last : pos, 0, 32767));
    ok = !overflow;
    return kParsed;
}

bool read_short_at(int16_t& value, int16_t length, int16_t start_column) {
    if (length <= 0 || start_column < 1 || start_column > kOutputLineColumns) return false;
    const int16_t end = int16_t(std::min(start_column + length - 1, kOutputLineColumns));
    int16_t position = start_column;
    bool ok = false, overflow = false;
    read_number_text(kKindShort, 0x2F, &value, position, output_line().text, end, ok, overflow);
    return ok;
}

bool read_long_at(int32_t& value, int16_t start_column, int16_t length) {
    if (length <= 0 || start_column < 1 || start_column > kOutputLineColumns) return false;
    const int16_t end = int16_t(std::min(start_column + length - 1, kOutputLineColumns));
    int16_t position = start_column;
    bool ok = false, overflow = false;
    read_number_text(kKindLong, 0x2F, &value, position, output_line().text, end, ok, overflow);
    return ok;
}

int16_t read_long_value(int32_t& value, int16_t& position, const char* text, int16_t end,
                        bool& ok, bool& overflow) {
    return read_number_text(kKindLong, 0x0F, &value, position, text, end, ok, overflow);
}

int16_t read_real_value(void* value, int16_t& position, const char* text, int16_t end,
                        uint8_t kind_byte, bool& ok, bool& overflow) {
    return read_number_text(kind_byte == 0 ? kKindSingle : kKindDouble, 0x0D, value, position,
                            text, end, ok, overflow);
}

}  // namespace modlib

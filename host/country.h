// Country information as the DOS service gives it (date format code, date and time
// separators), taken from the locale settings of the environment.
//
// The locale is the first non-empty of LC_ALL, LC_TIME and LANG ("language_TERRITORY.codeset
// @modifier"). The territory decides; a locale without one takes its language's main
// territory (de -> DE). C, POSIX, an unset or an unknown locale give what MS-DOS gives for
// its default country, the USA: month-day-year with "-" and ":". A known territory gives its
// usual numeric date: en_US 0 "/", en_GB 1 "/", de_DE 1 ".", ja_JP 2 "-", sv_SE 2 "-"
// (the table is in country.cpp).
#pragma once

#include <cstdint>

namespace host {

enum DateFormat : uint8_t {
    kMonthDayYear = 0,
    kDayMonthYear = 1,
    kYearMonthDay = 2,
};

struct CountryInfo {
    uint8_t date_format = kMonthDayYear;
    char date_separator = '-';
    char time_separator = ':';
};

// From the environment, each time it is called.
CountryInfo country_info();

// For one locale name ("de_DE.UTF-8", "C", "sv", "").
CountryInfo country_info_for_locale(const char* locale);

// Whether the character set of the environment's locale (the first non-empty of LC_ALL,
// LC_CTYPE and LANG) is UTF-8: its codeset reads "UTF-8" or "utf8" in any case.
bool locale_is_utf8();

}  // namespace host

// Country information from the locale settings. Expected values follow the numeric date
// and time formats of the system's locale definitions (glibc's d_fmt and t_fmt) and, for
// C and POSIX, MS-DOS's default country USA (month-day-year, "-", ":").
#include <gtest/gtest.h>
#include <stdlib.h>

#include "host/country.h"

namespace {

// Checks how locale names turn into a date order and separators, and how the environment picks the
// locale. The first test passes names straight to country_info_for_locale; the others set LC_ALL,
// LC_TIME, LC_CTYPE and LANG and ask country_info or locale_is_utf8. Formats 0, 1 and 2 stand for
// month-day-year, day-month-year and year-month-day. The tests that change the environment unset
// their variables at the end.
TEST(Country, FromLocaleNames) {
    struct Case {
        const char* locale;
        uint8_t format;
        char date_separator;
        char time_separator;
    };
    // Unknown and empty names get the same values as C. The codeset and an @ modifier make no
    // difference, but the country can: de_DE gives 1 with ".", de_AT gives 2 with "-".
    const Case cases[] = {
        {"C", 0, '-', ':'},
        {"POSIX", 0, '-', ':'},
        {"C.UTF-8", 0, '-', ':'},
        {"", 0, '-', ':'},
        {"xx_YY.UTF-8", 0, '-', ':'},
        {"en_US.UTF-8", 0, '/', ':'},
        {"en_US", 0, '/', ':'},
        {"en_GB.UTF-8", 1, '/', ':'},
        {"fr_FR.ISO-8859-1", 1, '/', ':'},
        {"de_DE.UTF-8", 1, '.', ':'},
        {"de_DE@euro", 1, '.', ':'},
        {"de_CH.UTF-8", 1, '.', ':'},
        {"de_AT.UTF-8", 2, '-', ':'},
        {"nl_NL.UTF-8", 1, '-', ':'},
        {"fi_FI.UTF-8", 1, '.', '.'},
        {"ja_JP.eucJP", 2, '-', ':'},
        {"sv_SE.UTF-8", 2, '-', ':'},
        {"fr_CA.UTF-8", 2, '-', ':'},
        {"hu_HU.UTF-8", 2, '-', ':'},
        {"de", 1, '.', ':'},
        {"sv", 2, '-', ':'},
        {"en", 0, '/', ':'},
    };
    for (const Case& c : cases) {
        host::CountryInfo info = host::country_info_for_locale(c.locale);
        EXPECT_EQ(info.date_format, c.format) << c.locale;
        EXPECT_EQ(info.date_separator, c.date_separator) << c.locale;
        EXPECT_EQ(info.time_separator, c.time_separator) << c.locale;
    }
    EXPECT_EQ(host::country_info_for_locale(nullptr).date_separator, '-');
}

TEST(Country, LcAllBeforeLcTimeBeforeLang) {
    setenv("LANG", "de_DE.UTF-8", 1);
    setenv("LC_TIME", "sv_SE.UTF-8", 1);
    setenv("LC_ALL", "en_US.UTF-8", 1);
    EXPECT_EQ(host::country_info().date_separator, '/');
    setenv("LC_ALL", "", 1);  // empty counts as unset
    // LC_ALL is now empty, so LC_TIME decides: sv_SE gives 2. With LC_TIME gone as well, LANG's
    // de_DE gives 1.
    EXPECT_EQ(host::country_info().date_format, 2);
    unsetenv("LC_TIME");
    EXPECT_EQ(host::country_info().date_format, 1);
    unsetenv("LANG");
    unsetenv("LC_ALL");
    EXPECT_EQ(host::country_info().date_separator, '-');
    EXPECT_EQ(host::country_info().date_format, 0);
}

TEST(Country, TheLocalesCharacterSetIsUtf8ByItsCodeset) {
    struct Case {
        const char* lc_all;
        const char* lc_ctype;
        const char* lang;
        bool utf8;
    };
    const Case cases[] = {
        {"", "", "C.UTF-8", true},
        {"", "", "en_US.utf8", true},
        {"", "", "sr_RS.UTF-8@latin", true},
        {"", "", "de_DE.ISO-8859-1", false},
        {"", "", "C", false},
        {"", "", "", false},
        {"", "de_DE.UTF-8", "C", true},       // LC_CTYPE before LANG
        {"POSIX", "de_DE.UTF-8", "C.UTF-8", false},  // LC_ALL before both
    };
    // All three variables are set in each round, so neither an earlier row nor the caller's
    // environment can decide the result.
    for (const Case& c : cases) {
        setenv("LC_ALL", c.lc_all, 1);
        setenv("LC_CTYPE", c.lc_ctype, 1);
        setenv("LANG", c.lang, 1);
        EXPECT_EQ(host::locale_is_utf8(), c.utf8) << c.lc_all << "|" << c.lc_ctype << "|" << c.lang;
    }
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
    unsetenv("LANG");
    EXPECT_FALSE(host::locale_is_utf8());
}

}  // namespace

// Country information from the locale settings. Expected values follow the numeric date
// and time formats of the system's locale definitions (glibc's d_fmt and t_fmt) and, for
// C and POSIX, MS-DOS's default country USA (month-day-year, "-", ":").
#include <gtest/gtest.h>
#include <stdlib.h>

#include "host/country.h"

namespace {

TEST(Country, FromLocaleNames) {
    struct Case {
        const char* locale;
        uint8_t format;
        char date_separator;
        char time_separator;
    };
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
    EXPECT_EQ(host::country_info().date_format, 2);
    unsetenv("LC_TIME");
    EXPECT_EQ(host::country_info().date_format, 1);
    unsetenv("LANG");
    unsetenv("LC_ALL");
    EXPECT_EQ(host::country_info().date_separator, '-');
    EXPECT_EQ(host::country_info().date_format, 0);
}

}  // namespace

// Country information from the locale environment: a table by territory.
#include "host/country.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace host {
namespace {

struct TerritoryFormat {
    const char* territory;
    uint8_t date_format;
    char date_separator;
    char time_separator;
};

// The usual numeric date and time of each territory, as its locale writes them; where the
// locale writes the date in words (ja_JP, nb_NO, ko_KR), the numeric form DOS used there.
constexpr TerritoryFormat kTerritories[] = {
    {"US", kMonthDayYear, '/', ':'}, {"PH", kMonthDayYear, '/', ':'},
    {"GB", kDayMonthYear, '/', ':'}, {"IE", kDayMonthYear, '/', ':'},
    {"AU", kDayMonthYear, '/', ':'}, {"NZ", kDayMonthYear, '/', ':'},
    {"IN", kDayMonthYear, '/', ':'}, {"ZA", kDayMonthYear, '/', ':'},
    {"FR", kDayMonthYear, '/', ':'}, {"BE", kDayMonthYear, '/', ':'},
    {"LU", kDayMonthYear, '.', ':'}, {"IT", kDayMonthYear, '/', ':'},
    {"ES", kDayMonthYear, '/', ':'}, {"PT", kDayMonthYear, '/', ':'},
    {"BR", kDayMonthYear, '/', ':'}, {"MX", kDayMonthYear, '/', ':'},
    {"AR", kDayMonthYear, '/', ':'}, {"GR", kDayMonthYear, '/', ':'},
    {"IL", kDayMonthYear, '/', ':'}, {"TR", kDayMonthYear, '-', ':'},
    {"NL", kDayMonthYear, '-', ':'}, {"DK", kDayMonthYear, '-', ':'},
    {"DE", kDayMonthYear, '.', ':'}, {"AT", kYearMonthDay, '-', ':'},
    {"CH", kDayMonthYear, '.', ':'}, {"NO", kDayMonthYear, '.', '.'},
    {"FI", kDayMonthYear, '.', '.'}, {"IS", kDayMonthYear, '.', ':'},
    {"PL", kDayMonthYear, '.', ':'}, {"CZ", kDayMonthYear, '.', ':'},
    {"SK", kDayMonthYear, '.', ':'}, {"RU", kDayMonthYear, '.', ':'},
    {"UA", kDayMonthYear, '.', ':'}, {"RO", kDayMonthYear, '.', ':'},
    {"HR", kDayMonthYear, '.', ':'}, {"SI", kDayMonthYear, '.', ':'},
    {"EE", kDayMonthYear, '.', ':'}, {"LV", kYearMonthDay, '.', ':'},
    {"HU", kYearMonthDay, '-', ':'}, {"LT", kYearMonthDay, '-', ':'},
    {"SE", kYearMonthDay, '-', ':'}, {"CA", kYearMonthDay, '-', ':'},
    {"JP", kYearMonthDay, '-', ':'}, {"CN", kYearMonthDay, '-', ':'},
    {"TW", kYearMonthDay, '/', ':'}, {"KR", kYearMonthDay, '.', ':'},
};

// A language's main territory, for locales named by the language alone.
constexpr const char* kLanguages[][2] = {
    {"en", "US"}, {"de", "DE"}, {"fr", "FR"}, {"it", "IT"}, {"es", "ES"}, {"pt", "PT"},
    {"nl", "NL"}, {"da", "DK"}, {"nb", "NO"}, {"nn", "NO"}, {"no", "NO"}, {"sv", "SE"},
    {"fi", "FI"}, {"is", "IS"}, {"pl", "PL"}, {"cs", "CZ"}, {"sk", "SK"}, {"hu", "HU"},
    {"ru", "RU"}, {"uk", "UA"}, {"ro", "RO"}, {"hr", "HR"}, {"sl", "SI"}, {"et", "EE"},
    {"lv", "LV"}, {"lt", "LT"}, {"el", "GR"}, {"tr", "TR"}, {"he", "IL"}, {"ja", "JP"},
    {"zh", "CN"}, {"ko", "KR"},
};

std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return text;
}

std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

}  // namespace

CountryInfo country_info_for_locale(const char* locale) {
    CountryInfo info;
    if (!locale) return info;
    std::string name = locale;
    name = name.substr(0, name.find_first_of(".@"));
    size_t underscore = name.find('_');
    std::string language = lower(name.substr(0, underscore));
    std::string territory;
    if (underscore != std::string::npos) {
        territory = upper(name.substr(underscore + 1));
    } else {
        for (const auto& entry : kLanguages)
            if (language == entry[0]) territory = entry[1];
    }
    for (const TerritoryFormat& t : kTerritories) {
        if (territory == t.territory) {
            info.date_format = t.date_format;
            info.date_separator = t.date_separator;
            info.time_separator = t.time_separator;
            break;
        }
    }
    return info;
}

CountryInfo country_info() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value && *value) return country_info_for_locale(value);
    }
    return country_info_for_locale("C");
}

bool locale_is_utf8() {
    const char* locale = nullptr;
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) {
            locale = value;
            break;
        }
    }
    if (!locale) return false;
    const char* dot = std::strchr(locale, '.');
    if (!dot) return false;
    // The codeset runs from the dot to a modifier ("@euro") or the end.
    const char* at = std::strchr(dot + 1, '@');
    const std::string codeset =
        upper(at ? std::string(dot + 1, size_t(at - (dot + 1))) : std::string(dot + 1));
    return codeset == "UTF-8" || codeset == "UTF8";
}

}  // namespace host

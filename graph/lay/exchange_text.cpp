// Reading and writing the numbers of a text exchange file.
#include "graph/lay/exchange_text.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "modlib/stats/missing_value.h"

namespace graph_lay {
namespace {

constexpr const char* kMissingText = "        -9999.000 ";

bool is_separator(char c) { return c == ',' || c == ' ' || c == '\t'; }

// One item: a number that fits a 4-byte real, nothing else in it.
bool read_item(std::string_view item, float& value) {
    if (!item.empty() && item.front() == '+') item.remove_prefix(1);
    double v = 0;
    auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), v);
    if (error != std::errc{} || end != item.data() + item.size()) return false;
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
    value = float(v) == kExchangeMissing ? modlib::missing_real() : float(v);
    return true;
}

bool read_line(std::string_view line, std::vector<float>& values) {
    size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && is_separator(line[at])) ++at;
        size_t end = at;
        while (end < line.size() && !is_separator(line[end])) ++end;
        if (end > at) {
            float value = 0;
            if (!read_item(line.substr(at, end - at), value)) return false;
            values.push_back(value);
        }
        at = end;
    }
    return true;
}

}  // namespace

void append_exchange_value(std::string& out, float value) {
    if (modlib::is_missing_real(value) || !std::isfinite(value)) {
        out += kMissingText;
        return;
    }
    // The shortest text that reads back as the same real, in the "%g" notation.
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::general);
    out += "   ";
    if (error == std::errc{}) out.append(text, end);
}

int parse_exchange_text(std::string_view text, std::vector<float>& values) {
    int line_number = 0;
    size_t at = 0;
    while (at < text.size()) {
        ++line_number;
        size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!read_line(line, values)) return line_number;
        at = end + 1;
    }
    return 0;
}

}  // namespace graph_lay

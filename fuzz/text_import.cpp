// The layout editor's text import ("*.dat"): the input parsed as the import parses a text
// exchange file. An accepted file gives values that are finite or the missing value, at most
// one per two bytes; written out again as the export writes them, they read back as the same
// values. A refused file names a line of the text.
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/support/fuzz_target.h"
#include "graph/lay/exchange_text.h"
#include "modlib/stats/missing_value.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::input_text(data, size);
    std::vector<float> values;
    if (const int line = graph_lay::parse_exchange_text(text, values)) {
        size_t lines = 1;
        for (char c : text) lines += c == '\n';
        FUZZ_REQUIRE(line >= 1 && size_t(line) <= lines, "a refused line is one of the file's");
        return 0;
    }
    FUZZ_REQUIRE(values.size() <= (size + 1) / 2, "a value takes at least a digit and a separator");
    std::string written;
    for (float v : values) {
        FUZZ_REQUIRE(std::isfinite(v) || modlib::is_missing_real(v), "values are finite or missing");
        graph_lay::append_exchange_value(written, v);
    }
    written += graph_lay::kExchangeLineEnd;
    std::vector<float> again;
    FUZZ_REQUIRE(graph_lay::parse_exchange_text(written, again) == 0, "exported values import again");
    FUZZ_REQUIRE(again.size() == values.size(), "exported values import as many");
    for (size_t i = 0; i < values.size(); ++i)
        FUZZ_REQUIRE(std::memcmp(&again[i], &values[i], sizeof(float)) == 0 ||
                         (modlib::is_missing_real(again[i]) && modlib::is_missing_real(values[i])),
                     "exported values import as the same values");
    return 0;
}

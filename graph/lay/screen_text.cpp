// UTF-8 texts to code page 437.
#include "graph/lay/screen_text.h"

#include <cstdint>
#include <cstring>

#include "host/cp437.h"

namespace graph_lay {

// Converts one character at a time, so a bad byte costs only itself and decoding resumes at the
// next.
std::string cp437_text(const char* utf8) {
    std::string out;
    const auto* p = reinterpret_cast<const uint8_t*>(utf8);
    size_t n = std::strlen(utf8);
    while (n > 0) {
        char32_t point = 0;
        int length = host::utf8_decode(p, n, point);
        if (length <= 0) {  // not UTF-8: the byte as it stands
            out += char(*p);
            ++p;
            --n;
            continue;
        }
        int code = host::unicode_to_cp437(point);
        out += code < 0 ? '?' : char(code);
        p += length;
        n -= size_t(length);
    }
    return out;
}

ScreenLines::ScreenLines(std::initializer_list<const char*> utf8_lines) {
    for (const char* line : utf8_lines) texts_.push_back(cp437_text(line));
    // Pointers are taken only once texts_ is complete: a later push_back could reallocate the
    // vector and move short strings, leaving earlier c_str pointers dangling.
    for (const std::string& text : texts_) pointers_.push_back(text.c_str());
    pointers_.push_back(nullptr);
}

}  // namespace graph_lay

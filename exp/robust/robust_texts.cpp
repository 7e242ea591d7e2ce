// Text pieces of the robust-design screens.
#include "exp/robust/robust_texts.h"

#include <algorithm>
#include <cstring>

namespace design {

std::string trimmed_text(const char* text, int n) {
    while (n > 0 && (text[n - 1] == ' ' || text[n - 1] == '\0')) --n;
    // A field of nothing but blanks brings n to zero and gives an empty string.
    return std::string(text, size_t(n));
}

void set_field_text(char* field, int n, const std::string& text) {
    // Blanks go in first, so a shorter text leaves no old characters.
    std::memset(field, ' ', size_t(n));
    std::memcpy(field, text.data(), std::min(text.size(), size_t(n)));
}

}  // namespace design

// The key words the viewer acts on besides those of the graph interface (graph/ui/ui_keys.h).
#pragma once

#include <cstdint>

#include "graph/ui/ui_keys.h"

namespace graph_see {

using namespace graph_ui;  // the interface's key and mouse words

constexpr uint16_t kKeyF1 = host::scan_key_word(host::kScanF1);
constexpr uint16_t kKeyF6 = host::scan_key_word(host::kScanF6);
constexpr uint16_t kKeyF7 = host::scan_key_word(host::kScanF7);
constexpr uint16_t kKeyF8 = host::scan_key_word(host::kScanF8);
constexpr uint16_t kKeyF9 = host::scan_key_word(host::kScanF9);
constexpr uint16_t kKeyShiftF6 = host::scan_key_word(host::ScanCode(host::kScanShiftF1 + 5));
constexpr uint16_t kKeyShiftF7 = host::scan_key_word(host::ScanCode(host::kScanShiftF1 + 6));
constexpr uint16_t kKeyShiftF8 = host::scan_key_word(host::ScanCode(host::kScanShiftF1 + 7));
constexpr uint16_t kKeyAltL = 0x2600;
constexpr uint16_t kKeyAltC = 0x2E00;
constexpr uint16_t kKeyAltR = host::scan_key_word(host::kScanR);

// A key that types a character: a letter, digit, punctuation or blank.
constexpr bool is_typing_key(uint16_t key) {
    const uint8_t c = key_char(key);
    return c >= 0x20 && c < 0x7F && key < 0xFF00;
}

}  // namespace graph_see

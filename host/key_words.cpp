// The BIOS key-word tables of a US PC keyboard.
#include "host/key_words.h"

#include <cstddef>

namespace host {
namespace {

// Turns named keys, characters and control bytes into 16-bit key words, mostly with the scan code
// in the high byte and the character in the low byte. Named keys are read straight from a table
// with one column per modifier. Characters get their scan code from a second table, and those that
// amount to control codes pass to control_byte_word(), which in turn uses the named keys for
// Backspace, Tab, Enter and Esc.
struct KeyWords {
    uint16_t plain, shift, ctrl, alt;
};

// Indexed by NamedKey.
constexpr KeyWords kNamedWords[] = {
    {0, 0, 0, 0},                           // none
    {0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},       // Enter
    {0x011B, 0x011B, 0x011B, 0x0100},       // Esc
    {0x0F09, 0x0F00, 0x9400, 0xA500},       // Tab
    {0x0E08, 0x0E08, 0x0E7F, 0x0E00},       // Backspace
    {0x4800, 0x4800, 0x8D00, 0x9800},       // Up
    {0x5000, 0x5000, 0x9100, 0xA000},       // Down
    {0x4B00, 0x4B00, 0x7300, 0x9B00},       // Left
    {0x4D00, 0x4D00, 0x7400, 0x9D00},       // Right
    {0x4700, 0x4700, 0x7700, 0x9700},       // Home
    {0x4F00, 0x4F00, 0x7500, 0x9F00},       // End
    {0x4900, 0x4900, 0x8400, 0x9900},       // PgUp
    {0x5100, 0x5100, 0x7600, 0xA100},       // PgDn
    {0x5200, 0x5200, 0x9200, 0xA200},       // Ins
    {0x5300, 0x5300, 0x9300, 0xA300},       // Del
    {0x3B00, 0x5400, 0x5E00, 0x6800},       // F1
    {0x3C00, 0x5500, 0x5F00, 0x6900},
    {0x3D00, 0x5600, 0x6000, 0x6A00},
    {0x3E00, 0x5700, 0x6100, 0x6B00},
    {0x3F00, 0x5800, 0x6200, 0x6C00},
    {0x4000, 0x5900, 0x6300, 0x6D00},
    {0x4100, 0x5A00, 0x6400, 0x6E00},
    {0x4200, 0x5B00, 0x6500, 0x6F00},
    {0x4300, 0x5C00, 0x6600, 0x7000},
    {0x4400, 0x5D00, 0x6700, 0x7100},       // F10
    {0x8500, 0x8700, 0x8900, 0x8B00},       // F11
    {0x8600, 0x8800, 0x8A00, 0x8C00},       // F12
};
// named_key_word() indexes the table without a range check, so a new NamedKey needs its row at the
// same position; this checks the count, not the order.
static_assert(sizeof(kNamedWords) / sizeof(kNamedWords[0]) == size_t(NamedKey::kF12) + 1);

// US-layout scan code of each printable ASCII character (0x20 to 0x7E).
constexpr uint8_t kScanOfChar[95] = {
    0x39, 0x02, 0x28, 0x04, 0x05, 0x06, 0x08, 0x28,  //  !"#$%&'
    0x0A, 0x0B, 0x09, 0x0D, 0x33, 0x0C, 0x34, 0x35,  // ()*+,-./
    0x0B, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,  // 01234567
    0x09, 0x0A, 0x27, 0x27, 0x33, 0x0D, 0x34, 0x35,  // 89:;<=>?
    0x03, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // @ABCDEFG
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // HIJKLMNO
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // PQRSTUVW
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x07, 0x0C,  // XYZ[\]^_
    0x29, 0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22,  // `abcdefg
    0x23, 0x17, 0x24, 0x25, 0x26, 0x32, 0x31, 0x18,  // hijklmno
    0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11,  // pqrstuvw
    0x2D, 0x15, 0x2C, 0x1A, 0x2B, 0x1B, 0x29,        // xyz{|}~
};

uint8_t scan_of(uint8_t ch) { return ch >= 0x20 && ch <= 0x7E ? kScanOfChar[ch - 0x20] : 0; }

}  // namespace

// One column wins when several modifiers are held, Ctrl before Alt before Shift: Ctrl-Shift-F1
// gives 0x5E00, the Ctrl word.
uint16_t named_key_word(NamedKey key, uint8_t modifiers) {
    const KeyWords& w = kNamedWords[size_t(key)];
    if (modifiers & kModCtrl) return w.ctrl;
    if (modifiers & kModAlt) return w.alt;
    if (modifiers & kModShift) return w.shift;
    return w.plain;
}

uint16_t char_key_word(uint8_t ch, uint8_t modifiers) {
    // The upper half of the code page has no scan code here, so modifiers change nothing: 0x82
    // stays 0x0082.
    if (ch >= 0x80) return ch;
    if (ch < 0x20 || ch == 0x7F) return control_byte_word(ch, 0x7F);
    uint8_t scan = scan_of(ch);
    bool letter = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
    // Alt is tested before Ctrl, unlike in named_key_word(), and its words have a zero low byte:
    // Alt-1 is 0x7800, Alt-9 is 0x8000, Alt-a is 0x1E00.
    if (modifiers & kModAlt) {
        // Alt with the top-row digits, '-' and '=' has scan codes of its own.
        if (ch >= '1' && ch <= '9') return uint16_t((0x78 + ch - '1') << 8);
        if (ch == '0') return 0x8100;
        if (ch == '-') return 0x8200;
        if (ch == '=') return 0x8300;
        return uint16_t(scan << 8);
    }
    // The low five bits drop the case, so Ctrl with 'a' or 'A' gives 0x1E01.
    if ((modifiers & kModCtrl) && letter) return uint16_t(scan << 8 | ((ch & 0x1F)));
    // Letters are already handled, which leaves '@' and '[' to '_'; '[' becomes 0x1B and so the
    // Esc word.
    if ((modifiers & kModCtrl) && ch >= 0x40 && ch <= 0x5F) return control_byte_word(ch & 0x1F, 0x7F);
    return uint16_t(scan << 8 | ch);
}

uint16_t control_byte_word(uint8_t byte, uint8_t erase) {
    // Must come before the switch: with erase 0x08, byte 0x08 is plain Backspace and 0x7F is
    // Ctrl-Backspace, and with erase 0x7F the reverse.
    if (byte == erase) return named_key_word(NamedKey::kBackspace, 0);
    switch (byte) {
        case 0x08:
        case 0x7F: return named_key_word(NamedKey::kBackspace, kModCtrl);
        case 0x09: return named_key_word(NamedKey::kTab, 0);
        case 0x0D: return named_key_word(NamedKey::kEnter, 0);
        case 0x0A: return named_key_word(NamedKey::kEnter, kModCtrl);
        case 0x1B: return named_key_word(NamedKey::kEsc, 0);
        case 0x00: return 0x0300;  // Ctrl-@ (Ctrl-2)
        case 0x1C: return kKeyCtrlBreak;
        case 0x1D: return 0x1B1D;  // Ctrl-]; the keyboard takes it for Scroll Lock first
        case 0x1E: return 0x071E;  // Ctrl-^ (Ctrl-6)
        case 0x1F: return 0x0C1F;  // Ctrl-_ (Ctrl-minus)
        default: break;
    }
    // Ctrl-letters not taken above: byte 0x03 maps to 'c', scan code 0x2E, giving 0x2E03.
    if (byte >= 0x01 && byte <= 0x1A) return uint16_t(scan_of(uint8_t('a' + byte - 1)) << 8 | byte);
    return byte;
}

}  // namespace host

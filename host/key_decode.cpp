// Escape-sequence tables of xterm (and the terminals that follow it: tmux, VTE, rxvt's
// cursor keys) and of the Linux console, and the decoder that walks them.
#include "host/key_decode.h"

#include <cstring>

#include "host/cp437.h"
#include "host/key_words.h"

namespace host {
namespace {

struct SequenceEntry {
    const char* tail;     // the bytes after Esc, without the modifier parameter
    NamedKey key;
    uint8_t modifiers;    // modifiers the sequence itself stands for
};

// Sent by both dialects.
constexpr SequenceEntry kCommonSequences[] = {
    {"[A", NamedKey::kUp, 0},     {"[B", NamedKey::kDown, 0},
    {"[C", NamedKey::kRight, 0},  {"[D", NamedKey::kLeft, 0},
    {"[1~", NamedKey::kHome, 0},  {"[4~", NamedKey::kEnd, 0},
    {"[2~", NamedKey::kIns, 0},   {"[3~", NamedKey::kDel, 0},
    {"[5~", NamedKey::kPgUp, 0},  {"[6~", NamedKey::kPgDn, 0},
    {"[17~", NamedKey::kF6, 0},   {"[18~", NamedKey::kF7, 0},
    {"[19~", NamedKey::kF8, 0},   {"[20~", NamedKey::kF9, 0},
    {"[21~", NamedKey::kF10, 0},  {"[23~", NamedKey::kF11, 0},
    {"[24~", NamedKey::kF12, 0},
};

// xterm and its followers: SS3 forms of the application modes, Home and End letters, the
// VT100 function keys with xterm's modifier parameter, rxvt's Home and End.
constexpr SequenceEntry kXtermSequences[] = {
    {"OA", NamedKey::kUp, 0},     {"OB", NamedKey::kDown, 0},
    {"OC", NamedKey::kRight, 0},  {"OD", NamedKey::kLeft, 0},
    {"[H", NamedKey::kHome, 0},   {"[F", NamedKey::kEnd, 0},
    {"OH", NamedKey::kHome, 0},   {"OF", NamedKey::kEnd, 0},
    {"[7~", NamedKey::kHome, 0},  {"[8~", NamedKey::kEnd, 0},
    {"OP", NamedKey::kF1, 0},     {"OQ", NamedKey::kF2, 0},
    {"OR", NamedKey::kF3, 0},     {"OS", NamedKey::kF4, 0},
    {"[P", NamedKey::kF1, 0},     {"[Q", NamedKey::kF2, 0},
    {"[R", NamedKey::kF3, 0},     {"[S", NamedKey::kF4, 0},
    {"[11~", NamedKey::kF1, 0},   {"[12~", NamedKey::kF2, 0},
    {"[13~", NamedKey::kF3, 0},   {"[14~", NamedKey::kF4, 0},
    {"[15~", NamedKey::kF5, 0},   {"[Z", NamedKey::kTab, kModShift},
};

// The Linux console: F1-F5 as "[[A".."[[E", Shift-F3..F10 as the console's F13..F20
// (Shift-F1 and Shift-F2 send what F11 and F12 send).
constexpr SequenceEntry kLinuxSequences[] = {
    {"[[A", NamedKey::kF1, 0},    {"[[B", NamedKey::kF2, 0},
    {"[[C", NamedKey::kF3, 0},    {"[[D", NamedKey::kF4, 0},
    {"[[E", NamedKey::kF5, 0},    {"[25~", NamedKey::kF3, kModShift},
    {"[26~", NamedKey::kF4, kModShift}, {"[28~", NamedKey::kF5, kModShift},
    {"[29~", NamedKey::kF6, kModShift}, {"[31~", NamedKey::kF7, kModShift},
    {"[32~", NamedKey::kF8, kModShift}, {"[33~", NamedKey::kF9, kModShift},
    {"[34~", NamedKey::kF10, kModShift}, {"[Z", NamedKey::kTab, kModShift},
    {"[H", NamedKey::kHome, 0},   {"[F", NamedKey::kEnd, 0},
};

struct DialectTable {
    const SequenceEntry* entries;
    size_t count;
    // Stand-ins for Alt-F1..F10 where the desktop or the console takes those keys.
    bool ctrl_shift_fkey_is_alt;  // Ctrl-Shift-F1..F10
    bool esc_digit_is_alt_fkey;   // Esc then 1..9, 0 (what Alt-digit sends)
};

constexpr DialectTable kXterm{kXtermSequences, sizeof(kXtermSequences) / sizeof(SequenceEntry),
                              true, false};
constexpr DialectTable kLinux{kLinuxSequences, sizeof(kLinuxSequences) / sizeof(SequenceEntry),
                              false, true};

const SequenceEntry* find_entry(const SequenceEntry* table, size_t count, const char* tail) {
    for (size_t i = 0; i < count; ++i)
        if (std::strcmp(table[i].tail, tail) == 0) return &table[i];
    return nullptr;
}

const SequenceEntry* lookup(const DialectTable& dialect, const char* tail) {
    if (auto* e = find_entry(dialect.entries, dialect.count, tail)) return e;
    return find_entry(kCommonSequences, sizeof(kCommonSequences) / sizeof(SequenceEntry), tail);
}

constexpr uint8_t kEsc = 0x1B;

bool is_fkey_1_to_10(NamedKey k) { return k >= NamedKey::kF1 && k <= NamedKey::kF10; }

void set_key(DecodedInput& out, uint16_t word, uint8_t modifiers) {
    out = DecodedInput{};
    out.kind = DecodedInput::kKey;
    out.word = word;
    out.modifiers = modifiers;
}

void set_named(DecodedInput& out, const DialectTable& dialect, NamedKey key, uint8_t modifiers) {
    if (dialect.ctrl_shift_fkey_is_alt && is_fkey_1_to_10(key) &&
        (modifiers & (kModCtrl | kModShift)) == (kModCtrl | kModShift))
        modifiers = kModAlt;
    set_key(out, named_key_word(key, modifiers), modifiers);
}

// A character or control byte (not Esc-prefixed). Returns bytes used, 0 for an incomplete
// UTF-8 character.
size_t decode_plain(const uint8_t* p, size_t n, bool complete, const KeyDecoderConfig& config,
                    uint8_t modifiers, DecodedInput& out) {
    uint8_t b = p[0];
    if (b == kScrollLockByte) {
        out = DecodedInput{};
        out.kind = DecodedInput::kScrollLock;
        return 1;
    }
    if (b < 0x20 || b == 0x7F) {
        uint16_t word = control_byte_word(b, config.erase);
        uint8_t mods = modifiers;
        if (b != config.erase && b != 0x09 && b != 0x0D && b != 0x1B) mods |= kModCtrl;
        if (modifiers & kModAlt) {
            // Alt with Enter, Tab, Backspace and Esc have words of their own.
            if (b == 0x0D) word = named_key_word(NamedKey::kEnter, kModAlt);
            else if (b == 0x09) word = named_key_word(NamedKey::kTab, kModAlt);
            else if (b == config.erase) word = named_key_word(NamedKey::kBackspace, kModAlt);
            else if (b == 0x1B) word = named_key_word(NamedKey::kEsc, kModAlt);
        }
        set_key(out, word, mods);
        return 1;
    }
    if (b < 0x80) {
        uint8_t mods = modifiers;
        if (b >= 'A' && b <= 'Z') mods |= kModShift;
        set_key(out, char_key_word(b, modifiers), mods);
        return 1;
    }
    char32_t point = 0;
    int used = utf8_decode(p, n, point);
    if (used == 0 && !complete) return 0;
    if (used <= 0) {
        out = DecodedInput{};
        return 1;
    }
    int code = unicode_to_cp437(point);
    if (code < 0) {
        out = DecodedInput{};
        return size_t(used);
    }
    set_key(out, char_key_word(uint8_t(code), modifiers), modifiers);
    return size_t(used);
}

// Parses "ESC [ params final" from p (p[0] is ESC, p[1] is '['). Returns bytes used, 0
// when incomplete, or -1 when the bytes are not a CSI sequence.
long parse_csi(const uint8_t* p, size_t n, const char*& params_begin, size_t& params_len,
               uint8_t& final_byte) {
    size_t i = 2;
    params_begin = reinterpret_cast<const char*>(p + 2);
    while (i < n && p[i] >= 0x30 && p[i] <= 0x3F) ++i;
    params_len = i - 2;
    while (i < n && p[i] >= 0x20 && p[i] <= 0x2F) ++i;
    if (i >= n) return 0;
    if (p[i] < 0x40 || p[i] > 0x7E) return -1;
    final_byte = p[i];
    return long(i + 1);
}

// Up to three numeric parameters separated by ';' (missing ones are -1).
int split_params(const char* s, size_t len, int values[3]) {
    values[0] = values[1] = values[2] = -1;
    int count = 0;
    int current = -1;
    for (size_t i = 0; i <= len; ++i) {
        if (i == len || s[i] == ';') {
            if (count < 3) values[count] = current;
            ++count;
            current = -1;
        } else if (s[i] >= '0' && s[i] <= '9') {
            current = (current < 0 ? 0 : current) * 10 + (s[i] - '0');
            if (current > 100000) current = 100000;
        }
    }
    return count;
}

// xterm's modifier parameter: 1 + (1 Shift, 2 Alt, 4 Ctrl, 8 Meta as Alt).
uint8_t modifiers_of_parameter(int value) {
    if (value < 2) return 0;
    int bits = value - 1;
    uint8_t m = 0;
    if (bits & 1) m |= kModShift;
    if (bits & (2 | 8)) m |= kModAlt;
    if (bits & 4) m |= kModCtrl;
    return m;
}

// An Esc sequence at p (p[0] is ESC, n >= 2 and p[1] is '[' or 'O'). Returns bytes used, 0
// when incomplete, -1 when it is no sequence of ours (the caller takes Esc alone).
long decode_sequence(const uint8_t* p, size_t n, const DialectTable& dialect, uint8_t extra,
                     DecodedInput& out) {
    char tail[16];
    if (p[1] == 'O') {
        if (n < 3) return 0;
        if (p[2] < 0x40 || p[2] > 0x7E) return -1;
        tail[0] = 'O';
        tail[1] = char(p[2]);
        tail[2] = '\0';
        const SequenceEntry* e = lookup(dialect, tail);
        if (!e) {
            out = DecodedInput{};
            return 3;
        }
        set_named(out, dialect, e->key, uint8_t(e->modifiers | extra));
        return 3;
    }
    // The console's "[[A".."[[E".
    if (n >= 3 && p[2] == '[') {
        if (n < 4) return 0;
        tail[0] = '[';
        tail[1] = '[';
        tail[2] = char(p[3]);
        tail[3] = '\0';
        const SequenceEntry* e = lookup(dialect, tail);
        if (!e) {
            out = DecodedInput{};
            return 4;
        }
        set_named(out, dialect, e->key, uint8_t(e->modifiers | extra));
        return 4;
    }
    const char* params = nullptr;
    size_t params_len = 0;
    uint8_t final_byte = 0;
    long used = parse_csi(p, n, params, params_len, final_byte);
    if (used <= 0) return used;
    // SGR mouse report: ESC [ < b ; x ; y M (press or motion) or m (release).
    if (params_len > 0 && params[0] == '<' && (final_byte == 'M' || final_byte == 'm')) {
        int v[3];
        split_params(params + 1, params_len - 1, v);
        out = DecodedInput{};
        if (v[0] < 0 || v[1] < 1 || v[2] < 1) return used;
        if (v[0] & 64) return used;  // wheel: not a button of the driver
        out.kind = DecodedInput::kMouse;
        out.column = v[1] - 1;
        out.row = v[2] - 1;
        out.motion = (v[0] & 32) != 0;
        out.button = uint8_t(v[0] & 3);
        out.press = final_byte == 'M' && !out.motion;
        return used;
    }
    int v[3];
    int count = split_params(params, params_len, v);
    int modifier_parameter = -1;
    size_t t = 0;
    tail[t++] = '[';
    if (final_byte == '~') {
        if (v[0] < 0 || v[0] > 99) {
            out = DecodedInput{};
            return used;
        }
        if (v[0] >= 10) tail[t++] = char('0' + v[0] / 10);
        tail[t++] = char('0' + v[0] % 10);
        if (count >= 2) modifier_parameter = v[1];
    } else if (count >= 2) {
        modifier_parameter = v[1];  // "ESC [1;5H"
    }
    tail[t++] = char(final_byte);
    tail[t] = '\0';
    const SequenceEntry* e = lookup(dialect, tail);
    if (!e) {
        out = DecodedInput{};
        return used;
    }
    set_named(out, dialect, e->key,
              uint8_t(e->modifiers | extra | modifiers_of_parameter(modifier_parameter)));
    return used;
}

}  // namespace

size_t decode_input(const uint8_t* p, size_t n, bool complete, const KeyDecoderConfig& config,
                    DecodedInput& out) {
    out = DecodedInput{};
    if (n == 0) return 0;
    const DialectTable& dialect =
        config.dialect == TerminalDialect::kLinuxConsole ? kLinux : kXterm;
    if (p[0] != kEsc) return decode_plain(p, n, complete, config, 0, out);

    if (n == 1) {
        if (!complete) return 0;
        set_key(out, kKeyEsc, 0);
        return 1;
    }
    uint8_t second = p[1];
    if (second == '[' || second == 'O') {
        long used = decode_sequence(p, n, dialect, 0, out);
        if (used > 0) return size_t(used);
        if (used == 0 && !complete) return 0;
        // Not a sequence (or cut short): Alt with '[' or 'O'.
        set_key(out, char_key_word(second, kModAlt), kModAlt);
        return 2;
    }
    if (second == kEsc) {
        // Esc Esc: an Alt-prefixed sequence, or two Escs.
        if (n >= 3 && (p[2] == '[' || p[2] == 'O')) {
            long used = decode_sequence(p + 1, n - 1, dialect, kModAlt, out);
            if (used > 0) return size_t(used) + 1;
            if (used == 0 && !complete) return 0;
        } else if (n == 2 && !complete) {
            return 0;
        }
        set_key(out, kKeyEsc, 0);
        return 1;
    }
    if (dialect.esc_digit_is_alt_fkey && second >= '0' && second <= '9') {
        int k = second == '0' ? 10 : second - '0';
        set_key(out, named_key_word(NamedKey(int(NamedKey::kF1) + k - 1), kModAlt), kModAlt);
        return 2;
    }
    // Esc and a character: Alt with it (what terminals send for Alt).
    size_t used = decode_plain(p + 1, n - 1, complete, config, kModAlt, out);
    if (used == 0) return 0;
    if (out.kind == DecodedInput::kKey) out.modifiers |= kModAlt;
    return used + 1;
}

}  // namespace host

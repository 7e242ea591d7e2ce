// What a program left on its terminal: the modes of the pseudo-terminal's line (read on the
// master side, which keeps them after the program has ended) and, from the bytes it wrote,
// the last setting of each private mode, the last attributes and the text that reached the
// screen between two points.
#pragma once

#include <termios.h>

#include <string>

namespace testing_support {

// The line discipline's modes that a shell needs back: lines edited and echoed, Ctrl-C a
// signal, Return a line end on input and output.
struct LineModes {
    bool icanon = false, echo = false, isig = false, icrnl = false, opost = false;
    bool all_on() const { return icanon && echo && isig && icrnl && opost; }
};

inline LineModes line_modes(int master) {
    LineModes m;
    termios t{};
    if (tcgetattr(master, &t) != 0) return m;
    m.icanon = (t.c_lflag & ICANON) != 0;
    m.echo = (t.c_lflag & ECHO) != 0;
    m.isig = (t.c_lflag & ISIG) != 0;
    m.icrnl = (t.c_iflag & ICRNL) != 0;
    m.opost = (t.c_oflag & OPOST) != 0;
    return m;
}

inline std::string describe(const LineModes& m) {
    std::string s;
    s += m.icanon ? "icanon " : "-icanon ";
    s += m.echo ? "echo " : "-echo ";
    s += m.isig ? "isig " : "-isig ";
    s += m.icrnl ? "icrnl " : "-icrnl ";
    s += m.opost ? "opost" : "-opost";
    return s;
}

// One escape sequence at `at` (bytes[at] is ESC): its length; a DCS (a sixel image) runs
// to its string terminator.
inline size_t escape_length(const std::string& bytes, size_t at) {
    if (at + 1 >= bytes.size()) return bytes.size() - at;
    const char kind = bytes[at + 1];
    if (kind == '[') {
        size_t i = at + 2;
        while (i < bytes.size() && (bytes[i] < 0x40 || bytes[i] > 0x7E)) ++i;
        return i < bytes.size() ? i + 1 - at : bytes.size() - at;
    }
    if (kind == 'P' || kind == ']') {
        const size_t end = bytes.find("\x1b\\", at + 2);
        return end == std::string::npos ? bytes.size() - at : end + 2 - at;
    }
    return 2;
}

// 'h' or 'l': how the last "ESC [ ? ... h/l" that names `mode` left it; 0 when none did.
inline char last_private_mode(const std::string& bytes, int mode) {
    char last = 0;
    for (size_t at = bytes.find('\x1b'); at != std::string::npos; at = bytes.find('\x1b', at + 1)) {
        const size_t n = escape_length(bytes, at);
        if (n >= 4 && bytes[at + 1] == '[' && bytes[at + 2] == '?') {
            const char final_byte = bytes[at + n - 1];
            if (final_byte == 'h' || final_byte == 'l') {
                const std::string params = bytes.substr(at + 3, n - 4);
                for (size_t p = 0; p <= params.size();) {
                    size_t semi = params.find(';', p);
                    if (semi == std::string::npos) semi = params.size();
                    if (params.substr(p, semi - p) == std::to_string(mode)) last = final_byte;
                    p = semi + 1;
                }
            }
        }
    }
    return last;
}

// Whether the last attribute sequence ("ESC [ ... m") sets them all back to the default.
inline bool attributes_reset_last(const std::string& bytes) {
    std::string last;
    for (size_t at = bytes.find("\x1b["); at != std::string::npos; at = bytes.find("\x1b[", at + 1)) {
        const size_t n = escape_length(bytes, at);
        if (bytes[at + n - 1] == 'm') last = bytes.substr(at + 2, n - 3);
    }
    return last.empty() || last == "0";
}

// What of the bytes would appear as text: escape sequences taken out.
inline std::string printed_text(const std::string& bytes) {
    std::string out;
    for (size_t at = 0; at < bytes.size();) {
        if (bytes[at] == '\x1b') {
            at += escape_length(bytes, at);
        } else {
            out += bytes[at++];
        }
    }
    return out;
}

// Whether the bytes only switch private modes ("ESC [ ? ... h/l"): no text, no clearing,
// no colours, no cursor moves.
inline bool only_mode_changes(const std::string& bytes) {
    for (size_t at = 0; at < bytes.size();) {
        if (bytes[at] != '\x1b') return false;
        const size_t n = escape_length(bytes, at);
        const char final_byte = bytes[at + n - 1];
        if (n < 4 || bytes[at + 1] != '[' || bytes[at + 2] != '?' ||
            (final_byte != 'h' && final_byte != 'l'))
            return false;
        at += n;
    }
    return true;
}

}  // namespace testing_support

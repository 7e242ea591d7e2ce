// The headless screen: key script, screen dump, the position shared with child programs.
#include "host/headless.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>

#include "host/arena.h"
#include "host/cp437.h"
#include "host/gfx_screen.h"
#include "host/key_words.h"
#include "host/video.h"

namespace host {
namespace {

// Offsets 0x80..0xFF of the shared system area.
struct [[gnu::packed]] HeadlessShared {
    char magic[4];          // "QKS1" once the first program has set it up
    uint32_t next_item;     // index of the next script item
    uint32_t screens;       // screens dumped so far
    uint32_t pictures;      // graphics pictures saved so far
    uint8_t reserved[112];
};
// The struct has to fill the upper half of the area exactly: 16 bytes of fields and 112 reserved
// make 0x80.
static_assert(sizeof(HeadlessShared) == 0x80);
constexpr uint32_t kHeadlessSharedOffset = 0x80;

// The parsed script belongs to one process, while the position in it lives in the shared area.
// Programs that share the position therefore have to read the same script for the index to mean
// the same item.
struct HeadlessState {
    bool loaded = false;
    std::vector<ScriptItem> items;
};
HeadlessState h;

// The first program finds no mark, zeroes the counters and sets it; later ones see the mark and go
// on from the counts they find.
HeadlessShared& shared() {
    auto* p = reinterpret_cast<HeadlessShared*>(shared_system_area() + kHeadlessSharedOffset);
    if (std::memcmp(p->magic, "QKS1", 4) != 0) {
        std::memset(p, 0, sizeof *p);
        std::memcpy(p->magic, "QKS1", 4);
    }
    return *p;
}

struct NamedEntry {
    const char* name;
    NamedKey key;
};
constexpr NamedEntry kNames[] = {
    {"Enter", NamedKey::kEnter}, {"Esc", NamedKey::kEsc},     {"Tab", NamedKey::kTab},
    {"BS", NamedKey::kBackspace}, {"Up", NamedKey::kUp},      {"Down", NamedKey::kDown},
    {"Left", NamedKey::kLeft},   {"Right", NamedKey::kRight}, {"Home", NamedKey::kHome},
    {"End", NamedKey::kEnd},     {"PgUp", NamedKey::kPgUp},   {"PgDn", NamedKey::kPgDn},
    {"Ins", NamedKey::kIns},     {"Del", NamedKey::kDel},     {"F1", NamedKey::kF1},
    {"F2", NamedKey::kF2},       {"F3", NamedKey::kF3},       {"F4", NamedKey::kF4},
    {"F5", NamedKey::kF5},       {"F6", NamedKey::kF6},       {"F7", NamedKey::kF7},
    {"F8", NamedKey::kF8},       {"F9", NamedKey::kF9},       {"F10", NamedKey::kF10},
    {"F11", NamedKey::kF11},     {"F12", NamedKey::kF12},
};

// Compares without regard to the case of ASCII letters, so "enter" and "ENTER" both match "Enter".
bool same_name(const std::string& a, const char* b) {
    if (a.size() != std::strlen(b)) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = char(x - 32);
        if (y >= 'a' && y <= 'z') y = char(y - 32);
        if (x != y) return false;
    }
    return true;
}

// "<Mouse x y b>": three decimal numbers.
bool parse_mouse(const std::string& body, ScriptItem& item) {
    // Skips the word "Mouse"; parse_name calls this only for a body that starts with it and is
    // longer.
    const char* p = body.c_str() + 5;
    long values[3];
    for (long& v : values) {
        if (*p != ' ') return false;
        while (*p == ' ') ++p;
        // strtol would also accept a sign or other white space, so a digit is required first.
        if (*p < '0' || *p > '9') return false;
        char* end = nullptr;
        v = std::strtol(p, &end, 10);
        // This also catches numbers too large for a long, for which strtol returns the largest
        // one.
        if (v > 10000) return false;
        p = end;
    }
    while (*p == ' ') ++p;
    // Only spaces may follow the third number, and the buttons must fit in three bits. "Mouse 10 5
    // 1" gives column 10, row 5, buttons 1.
    if (*p != '\0' || values[2] > 7) return false;
    item.kind = ScriptItem::kMouse;
    item.column = int(values[0]);
    item.row = int(values[1]);
    item.buttons = uint16_t(values[2]);
    return true;
}

// The text between "<" and ">".
bool parse_name(const std::string& body, ScriptItem& item) {
    // Unlike the key names, "Mouse" has to be written in exactly this case.
    if (body.size() > 5 && body.compare(0, 5, "Mouse") == 0) return parse_mouse(body, item);
    if (same_name(body, "Pause")) {
        item.kind = ScriptItem::kPause;
        return true;
    }
    if (same_name(body, "Break")) {
        item.word = kKeyCtrlBreak;
        item.modifiers = kModCtrl;
        return true;
    }
    uint8_t modifiers = 0;
    size_t i = 0;
    // A prefix is taken off only while something remains after it, so "C--" is Ctrl with "-" and
    // "A->" is Alt with ">". Prefixes add up: "C-S-Tab" leaves "Tab" with both modifiers.
    while (body.size() - i > 2 && body[i + 1] == '-' &&
           (body[i] == 'S' || body[i] == 'C' || body[i] == 'A')) {
        modifiers |= body[i] == 'S' ? kModShift : body[i] == 'C' ? kModCtrl : kModAlt;
        i += 2;
    }
    std::string rest = body.substr(i);
    for (const NamedEntry& e : kNames) {
        if (same_name(rest, e.name)) {
            item.word = named_key_word(e.key, modifiers);
            item.modifiers = modifiers;
            return true;
        }
    }
    // The space bar by name, or one character after at least one prefix (a lone character
    // needs no brackets).
    uint8_t ch = ' ';
    if (!same_name(rest, "Space")) {
        if (modifiers == 0) return false;
        char32_t point = 0;
        int used = utf8_decode(reinterpret_cast<const uint8_t*>(rest.data()), rest.size(), point);
        // The rest must be a single character; "C-ab" fails because decoding uses only the first
        // of its two bytes.
        if (used <= 0 || size_t(used) != rest.size()) return false;
        int code = unicode_to_cp437(point);
        if (code <= 0) return false;
        ch = uint8_t(code);
    }
    // Ctrl with "]" stands for Scroll Lock in a script, an item of its own kind without a key
    // word.
    if (ch == ']' && modifiers == kModCtrl) {
        item.kind = ScriptItem::kScrollLock;
        return true;
    }
    // With Shift a small letter becomes its capital, so "S-a" and "S-A" give the same word.
    if ((modifiers & kModShift) && ch >= 'a' && ch <= 'z') ch = uint8_t(ch - 32);
    item.word = char_key_word(ch, modifiers);
    item.modifiers = modifiers;
    return true;
}

void load() {
    if (h.loaded) return;
    // Set before reading, so the script is read once per process. Without a path the list stays
    // empty, and headless_peek reports the end at once.
    h.loaded = true;
    const char* path = std::getenv("QRX_KEYS");
    if (!path || !*path) return;
    std::string text;
    int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        // A script that cannot be read or parsed ends the program with status 3, the same status
        // as a script that has run out.
        std::fprintf(stderr, "key script %s cannot be read\n", path);
        std::exit(3);
    }
    char buffer[4096];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        text.append(buffer, size_t(n));
    }
    close(fd);
    ScriptError error;
    if (!parse_key_script(text, h.items, error)) {
        std::fprintf(stderr, "key script %s, line %d, column %d: unknown key <%s>\n", path,
                     error.line, error.column, error.name.c_str());
        std::exit(3);
    }
}

// Appends, so that the programs sharing one dump file add to it in turn. Without a dump path there
// is nothing to do, which counts as success.
int write_dump(const std::string& text) {
    const char* path = std::getenv("QRX_SCREEN_DUMP");
    if (!path || !*path) return 0;
    int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return -1;
    const char* p = text.data();
    size_t n = text.size();
    // write may take only part of the text, so the rest is offered again.
    while (n > 0) {
        ssize_t w = write(fd, p, n);
        if (w <= 0) break;
        p += w;
        n -= size_t(w);
    }
    close(fd);
    return 0;
}

// The display's picture as the PNG file beside the dump, and the line that names it.
void dump_picture() {
    const char* dump = std::getenv("QRX_SCREEN_DUMP");
    // Leaving here also keeps the picture number from being used up when there is no dump.
    if (!dump || !*dump) return;
    std::string path = dump;
    size_t slash = path.find_last_of('/');
    size_t dot = path.find_last_of('.');
    // Only a dot inside the last path component, and not at its start after a slash, begins an
    // extension: "out/run.txt" gives "out/run", while "out/.dump" and "a.b/run" stay whole.
    std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1)
                           ? path.substr(0, dot)
                           : path;
    std::string number = std::to_string(next_picture_number());
    std::string file = stem + "-" + number + ".png";
    graphics_save_png(file);
    // The dump names the picture without its directory, as both files lie in the same one. For
    // "out/run.txt" and number 2 the file is "out/run-2.png" and the line reads "@@ graphics 2
    // run-2.png".
    std::string leaf = slash == std::string::npos ? file : file.substr(slash + 1);
    write_dump("@@ graphics " + number + " " + leaf + "\n");
}

}  // namespace

bool screen_is_headless() {
    // Evaluated once; a later change of the variable has no effect in this process.
    static const bool headless = [] {
        const char* s = std::getenv("QRX_SCREEN");
        return s && std::strcmp(s, "headless") == 0;
    }();
    return headless;
}

// Turns the script into items from left to right and stops at the first error. The items before
// the error stay in the list, and the error's column counts bytes from 1.
bool parse_key_script(const std::string& text, std::vector<ScriptItem>& items,
                      ScriptError& error) {
    items.clear();
    int line = 1;
    size_t line_start = 0;
    size_t i = 0;
    while (i < text.size()) {
        uint8_t b = uint8_t(text[i]);
        // Line ends only lay out the script and press nothing; the Enter key has to be written as
        // <Enter>.
        if (b == '\n') {
            ++i;
            ++line;
            line_start = i;
            continue;
        }
        if (b == '\r') {
            ++i;
            continue;
        }
        ScriptItem item;
        if (b == '<') {
            // A doubled "<" is the character itself.
            if (i + 1 < text.size() && text[i + 1] == '<') {
                item.word = char_key_word('<', 0);
                items.push_back(item);
                i += 2;
                continue;
            }
            // A name ends at the first ">" on its line; "<A->>" is Alt with ">".
            size_t end_of_line = std::min(text.find('\n', i + 1), text.size());
            size_t close = text.find('>', i + 1);
            // In "<A->>" the first ">" follows a "-" and has another ">" behind it, so the name
            // closes at the second and the body is "A->".
            if (close != std::string::npos && close + 1 < end_of_line && text[close + 1] == '>' &&
                text[close - 1] == '-')
                ++close;
            bool closed = close != std::string::npos && close < end_of_line;
            // Without a closing bracket the body runs to the end of the line, for the error
            // message.
            std::string body = text.substr(i + 1, (closed ? close : end_of_line) - i - 1);
            if (!closed || !parse_name(body, item)) {
                error.line = line;
                error.column = int(i - line_start) + 1;
                error.name = body;
                return false;
            }
            items.push_back(item);
            i = close + 1;
            continue;
        }
        char32_t point = 0;
        int used = utf8_decode(reinterpret_cast<const uint8_t*>(text.data() + i),
                               text.size() - i, point);
        if (used <= 0) {
            // Not UTF-8: the byte as a code page 437 character.
            point = 0;
            used = 1;
            item.word = char_key_word(b, 0);
        } else {
            int code = unicode_to_cp437(point);
            if (code < 0) {
                error.line = line;
                error.column = int(i - line_start) + 1;
                error.name = text.substr(i, size_t(used));
                return false;
            }
            uint8_t ch = uint8_t(code);
            item.word = ch < 0x20 || ch == 0x7F ? control_byte_word(ch, 0x08) : char_key_word(ch, 0);
            // A capital implies the Shift key; other characters typed with Shift carry no
            // modifier.
            if (ch >= 'A' && ch <= 'Z') item.modifiers = kModShift;
        }
        items.push_back(item);
        i += size_t(used);
    }
    return true;
}

// Shows the next item without using it up, so repeated calls give the same one until headless_take
// moves on. False means that the script has run out.
bool headless_peek(ScriptItem& item) {
    load();
    uint32_t next = shared().next_item;
    if (next >= h.items.size()) return false;
    item = h.items[next];
    return true;
}

void headless_take() {
    load();
    HeadlessShared& s = shared();
    // The position stops at the end of the script. As it is shared, keys taken by a child program
    // are not played again to its parent.
    if (s.next_item < h.items.size()) ++s.next_item;
}

uint32_t headless_position() { return shared().next_item; }

// Counts up first, so the first picture is number 1, and the numbers run on across programs.
uint32_t next_picture_number() { return ++shared().pictures; }

void headless_dump_screen() {
    // In graphics mode a picture is saved instead of text, and the count of screens stays as it
    // is.
    if (graphics_mode_active()) {
        dump_picture();
        return;
    }
    HeadlessShared& s = shared();
    // Counted even when no dump is wanted.
    ++s.screens;
    // Without a dump there is nobody to read the screen: it is not even put into text.
    const char* dump = std::getenv("QRX_SCREEN_DUMP");
    if (!dump || !*dump) return;
    std::string text = "@@ screen " + std::to_string(s.screens) + "\n";
    const uint8_t* m = video_memory();
    for (int r = 0; r < video_rows(); ++r) {
        std::string row;
        for (int c = 0; c < kScreenColumns; ++c) {
            char glyph[4];
            // Each cell takes two bytes, of which the first is the character; its UTF-8 form can
            // be several bytes long.
            int len = cp437_to_utf8(m[r * kRowBytes + c * 2], glyph);
            row.append(glyph, size_t(len));
        }
        // Trailing spaces go, but a blank row still gives an empty line, so that line numbers in
        // the dump match screen rows.
        size_t end = row.find_last_not_of(' ');
        row.erase(end == std::string::npos ? 0 : end + 1);
        text += row;
        text += '\n';
    }
    int column = 0, row = 0;
    video_get_cursor(column, row);
    if (video_cursor_visible() && row >= 0 && row < video_rows() && column >= 0 &&
        column < kScreenColumns)
        text += "@@ cursor " + std::to_string(row) + " " + std::to_string(column) + "\n";
    else
        text += "@@ cursor off\n";
    write_dump(text);
}

void headless_note_beep() { write_dump("@@ beep\n"); }

// Passes the end of the script up from child to parent. Status 3 alone is not enough, as a child
// may return it for other reasons; the shared position must also be at the end, otherwise this
// program carries on.
void headless_end_if_child_ran_out(int exit_code) {
    if (exit_code != 3 || !screen_is_headless()) return;
    ScriptItem item;
    if (!headless_peek(item)) headless_script_ended();
}

// Does not return. The status is the one that headless_end_if_child_ran_out looks for in a parent
// program.
void headless_script_ended() {
    std::fprintf(stderr, "key script ended\n");
    std::exit(3);
}

}  // namespace host

// A test program for the text screen: draws a framed box in colour, waits for keys and
// shows the key words it got. Keys with a job: q ends (the words go to standard output),
// c runs this program again as a child ("screen_demo_child child"), b beeps, x raises
// SIGSEGV, m resets the mouse; after that every wait shows the driver's position and
// buttons.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "host/keyboard.h"
#include "host/mouse.h"
#include "host/speaker.h"
#include "host/terminal.h"
#include "host/video.h"

extern char** environ;

namespace {

void put_text(int column, int row, const char* text, uint8_t attribute) {
    uint8_t* m = host::video_memory();
    for (int i = 0; text[i] && column + i < host::kScreenColumns; ++i) {
        m[row * host::kRowBytes + (column + i) * 2] = uint8_t(text[i]);
        m[row * host::kRowBytes + (column + i) * 2 + 1] = attribute;
    }
}

void put_cell(int column, int row, uint8_t ch, uint8_t attribute) {
    uint8_t* m = host::video_memory();
    m[row * host::kRowBytes + column * 2] = ch;
    m[row * host::kRowBytes + column * 2 + 1] = attribute;
}

constexpr int kLeft = 10, kTop = 2, kRight = 69, kBottom = 14;
constexpr uint8_t kFrame = 0x1E, kInside = 0x1F;

void draw_box(const char* title) {
    host::video_scroll_up(0, 0x07, 0, 0, 79, host::video_rows() - 1);
    for (int r = kTop; r <= kBottom; ++r)
        for (int c = kLeft; c <= kRight; ++c) {
            uint8_t ch = ' ';
            if (r == kTop || r == kBottom) ch = 0xCD;
            if (c == kLeft || c == kRight) ch = 0xBA;
            if (r == kTop && c == kLeft) ch = 0xC9;
            if (r == kTop && c == kRight) ch = 0xBB;
            if (r == kBottom && c == kLeft) ch = 0xC8;
            if (r == kBottom && c == kRight) ch = 0xBC;
            put_cell(c, r, ch, ch == ' ' ? kInside : kFrame);
        }
    std::string t = std::string(" ") + title + " ";
    put_text(kLeft + (kRight - kLeft + 1 - int(t.size())) / 2, kTop, t.c_str(), 0x1E);
    put_text(kLeft + 2, kTop + 2, "Keys:", kInside);
    put_text(kLeft + 2, kBottom - 1, "q end  c child  b beep  x crash  m mouse", 0x1A);
}

void show_keys(const std::vector<uint16_t>& keys) {
    for (size_t i = 0; i < keys.size() && i < 48; ++i) {
        char word[6];
        std::snprintf(word, sizeof word, "%04X", keys[i]);
        put_text(kLeft + 2 + int(i % 8) * 7, kTop + 3 + int(i / 8), word, kInside);
    }
    host::video_set_cursor(kLeft + 2 + int(keys.size() % 8) * 7, kTop + 3 + int(keys.size() / 8));
}

void show_line(int row, const char* text) {
    char blank[57];
    std::memset(blank, ' ', 56);
    blank[56] = '\0';
    put_text(kLeft + 2, row, blank, kInside);
    put_text(kLeft + 2, row, text, kInside);
}

int run_child(const char* self) {
    char arg0[] = "screen_demo_child";
    char arg1[] = "child";
    char* argv[] = {arg0, arg1, nullptr};
    host::terminal_suspend();
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, self, nullptr, nullptr, argv, environ);
    int status = 0;
    if (rc == 0) waitpid(pid, &status, 0);
    host::terminal_resume();
    if (rc != 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

int main(int argc, char** argv) {
    bool child = argc > 1 && std::strcmp(argv[1], "child") == 0;
    draw_box(child ? "Child screen" : "Screen demo");
    std::vector<uint16_t> keys;
    show_keys(keys);
    bool mouse_on = false;
    for (;;) {
        host::input_wait();
        if (mouse_on) {
            int x = 0, y = 0;
            uint16_t buttons = 0;
            host::mouse_status(x, y, buttons);
            char text[64];
            std::snprintf(text, sizeof text, "mouse x %d y %d buttons %u", x, y, unsigned(buttons));
            show_line(kBottom - 3, text);
        }
        int word = host::key_take();
        if (word < 0) continue;
        keys.push_back(uint16_t(word));
        show_keys(keys);
        switch (word & 0xFF) {
            case 'q': {
                host::terminal_restore();
                std::printf("keys:");
                for (uint16_t k : keys) std::printf(" %04X", k);
                std::printf("\n");
                return 0;
            }
            case 'c': {
                int code = run_child(argv[0]);
                char text[40];
                std::snprintf(text, sizeof text, "child exit %d", code);
                show_line(kBottom - 2, text);
                break;
            }
            case 'b': host::speaker_beep(); break;
            case 'x': raise(SIGSEGV); break;
            case 'm': {
                int buttons = 0;
                bool present = host::mouse_reset(buttons);
                mouse_on = present;
                show_line(kBottom - 3, present ? "mouse ready" : "no mouse");
                break;
            }
            default: break;
        }
    }
}

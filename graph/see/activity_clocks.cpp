// The activity clocks and the hard copy.
#include "graph/see/activity_clocks.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "graph/draw/device.h"
#include "graph/draw/draw_graph.h"
#include "graph/see/metafile_name.h"
#include "graph/see/viewer.h"
#include "graph/ui/text_video.h"
#include "host/interrupts.h"
#include "host/video.h"

namespace graph_see {
namespace {

constexpr int kFaceRow = 3;
constexpr int kClocks = 3;
constexpr uint8_t kPrintingAttribute = 0x30;
constexpr int kStartPosition = 11;

// The face, code page 437: a frame with ticks at 12, 3, 6 and 9 o'clock and a dot.
constexpr uint8_t kFace[5][9] = {
    {0xDA, 0xC4, 0xC4, 0xC4, 0xC2, 0xC4, 0xC4, 0xC4, 0xBF},
    {0xB3, ' ', ' ', ' ', ' ', ' ', ' ', ' ', 0xB3},
    {0xC3, 0xC4, ' ', ' ', 0xF9, ' ', ' ', 0xC4, 0xB4},
    {0xB3, ' ', ' ', ' ', ' ', ' ', ' ', ' ', 0xB3},
    {0xC0, 0xC4, 0xC4, 0xC4, 0xC1, 0xC4, 0xC4, 0xC4, 0xD9},
};
// The hand's 12 places round the face and its arrow there (up, right, down, left).
constexpr int kHandColumn[12] = {4, 5, 6, 6, 6, 5, 4, 3, 2, 2, 2, 3};
constexpr int kHandRow[12] = {1, 1, 1, 2, 3, 3, 3, 3, 3, 2, 1, 1};
constexpr uint8_t kHandArrow[12] = {0x18, 0x18, 0x1A, 0x1A, 0x1A, 0x19,
                                    0x19, 0x19, 0x1B, 0x1B, 0x1B, 0x18};

struct Clock {
    int column = 0;
    int period = 0;   // timer ticks per step of the hand
    int count = 0;    // ticks to the next step
    int position = kStartPosition;
};

struct Clocks {
    Clock clocks[kClocks];
    int running = 0;
    bool busy = false;
    bool hooked = false;
    bool unhook_registered = false;
    host::InterruptHandler previous = nullptr;
};
Clocks g;

void draw_hand(const Clock& c, uint8_t character) {
    graph_ui::put_cell_at(character, viewer().indicator, c.column + kHandColumn[c.position],
                          kFaceRow + kHandRow[c.position]);
}

void draw_face(const Clock& c) {
    for (int r = 0; r < 5; ++r)
        for (int k = 0; k < 9; ++k)
            graph_ui::put_cell_at(kFace[r][k], viewer().indicator, c.column + k, kFaceRow + r);
    draw_hand(c, kHandArrow[c.position]);
}

void clock_tick() {
    if (g.previous) g.previous();
    if (g.busy) return;
    g.busy = true;
    const int ticks = int(std::min<uint32_t>(host::polled_timer_ticks(), 1u << 20));
    bool moved = false;
    for (int i = 0; i < g.running; ++i) {
        Clock& c = g.clocks[i];
        for (c.count -= ticks; c.count <= 0; c.count += c.period) {
            draw_hand(c, ' ');
            c.position = (c.position + 1) % 12;
            draw_hand(c, kHandArrow[c.position]);
            moved = true;
        }
    }
    if (moved) host::video_refresh(false);
    g.busy = false;
}

void hook_timer_tick() {
    if (g.hooked) return;
    g.previous = host::set_interrupt_handler(host::Interrupt::kTimerTick, clock_tick);
    g.hooked = true;
    if (!g.unhook_registered) {
        g.unhook_registered = true;
        std::atexit(unhook_timer_tick);
    }
}

void printing_line() {
    const std::string line = "QRX:LOOMSCRIBE" + std::string(58, ' ') + "PRINTING";
    graph_ui::put_text_attr_at(line.c_str(), kPrintingAttribute, 0, 0);
}

}  // namespace

void unhook_timer_tick() {
    if (!g.hooked) return;
    host::set_interrupt_handler(host::Interrupt::kTimerTick, g.previous);
    g.hooked = false;
}

void start_activity_clocks() {
    static constexpr int kColumns[kClocks] = {0, 10, 20};
    static constexpr int kPeriods[kClocks] = {25, 300, 3600};
    for (int i = 0; i < kClocks; ++i) {
        g.clocks[i] = Clock{kColumns[i], kPeriods[i], kPeriods[i], kStartPosition};
        draw_face(g.clocks[i]);
    }
    g.running = kClocks;
    host::video_refresh(true);
}

void stop_activity_clocks() { g.running = 0; }

bool activity_clocks_running() { return g.running > 0; }

void print_graph(int device) {
    hook_timer_tick();
    printing_line();
    name_the_metafile(device);
    start_activity_clocks();
    const int result = graph_draw::draw_graph(context(), device);
    stop_activity_clocks();
    unhook_timer_tick();
    check_drawing(result);
}

}  // namespace graph_see

// Graphics mode on the terminal and on the headless screen.
#include "host/gfx_screen.h"

#include <time.h>

#include <algorithm>
#include <cstring>

#include "host/arena.h"
#include "host/display.h"
#include "host/dos_error.h"
#include "host/environment.h"
#include "host/gfx_cells.h"
#include "host/gfx_display.h"
#include "host/gfx_png.h"
#include "host/gfx_sixel.h"
#include "host/headless.h"
#include "host/keyboard.h"
#include "host/terminal.h"
#include "host/video.h"
#include "host/whole_file.h"

namespace host {
namespace {

constexpr long long kMinFrameNanoseconds = 16'000'000;
constexpr long long kAnswerWaitNanoseconds = 500'000'000;

struct ScreenState {
    bool active = false;
    bool probed = false;
    bool sixel = false;
    bool valid = false;
    uint64_t shown_version = 0;
    long long last_frame = -1;
    CellPicture cells;
    Raster sent;  // the sixel image on the terminal (none: the next goes whole)
};
ScreenState& s() {
    static ScreenState state;
    return state;
}

long long now_nanoseconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (long long)ts.tv_sec * 1'000'000'000LL + ts.tv_nsec;
}

// What the terminal answered, kept in the shared system area (offsets 0x100 to 0x10F) by
// the first program of the tree that asked, so that the programs started after it on the
// same terminal do not ask (and wait for a terminal that never answers) again.
struct [[gnu::packed]] SharedTerminalGraphics {
    char magic[4];       // "QTG1" once a program has asked
    uint64_t terminal;   // the terminal's device number
    uint8_t sixel;       // 1 when it named sixel graphics
    uint8_t reserved[3];
};
static_assert(sizeof(SharedTerminalGraphics) == 0x10);
constexpr uint32_t kTerminalGraphicsOffset = 0x100;
constexpr char kTerminalGraphicsMagic[4] = {'Q', 'T', 'G', '1'};

SharedTerminalGraphics& shared_answer() {
    return *reinterpret_cast<SharedTerminalGraphics*>(shared_system_area() + kTerminalGraphicsOffset);
}

// Asks the terminal for its device attributes; keys typed meanwhile go back to the input.
bool ask_terminal_for_sixel() {
    terminal_write(kDeviceAttributesRequest);
    std::string got;
    long long deadline = now_nanoseconds() + kAnswerWaitNanoseconds;
    size_t start = 0, length = 0;
    bool sixel = false, found = false;
    while (!found) {
        long long left = deadline - now_nanoseconds();
        if (left <= 0) break;
        if (terminal_wait_input(int(left / 1'000'000) + 1) != 1) continue;
        uint8_t buffer[256];
        long n = terminal_read(buffer, sizeof buffer);
        if (n <= 0) {
            if (n == 0) break;
            continue;
        }
        got.append(reinterpret_cast<const char*>(buffer), size_t(n));
        found = find_device_attributes(got, start, length, sixel);
    }
    if (found) got.erase(start, length);
    if (!got.empty()) keyboard_feed_input(reinterpret_cast<const uint8_t*>(got.data()), got.size());
    return found && sixel;
}

// The answer of this terminal: asked once, then known to every program of the tree.
bool terminal_offers_sixel() {
    uint64_t device = 0;
    if (!terminal_is_tty() || !terminal_device(device)) return false;
    SharedTerminalGraphics& known = shared_answer();
    if (std::memcmp(known.magic, kTerminalGraphicsMagic, 4) == 0 && known.terminal == device)
        return known.sixel != 0;
    const bool sixel = ask_terminal_for_sixel();
    std::memcpy(known.magic, kTerminalGraphicsMagic, 4);
    known.terminal = device;
    known.sixel = sixel ? 1 : 0;
    return sixel;
}

// The picture as a sixel image, or the parts of it that changed since the last one where
// the terminal tells the size of its cells.
void show_sixel(ScreenState& st, const Raster& picture, std::string& out) {
    int width = 0, height = 0, columns = 0, rows = 0;
    Raster fitted = picture;
    const bool sized = terminal_pixel_size(width, height) && terminal_size(columns, rows) && rows > 1;
    // Keep the image within the window (one text row spare), so that it never scrolls.
    if (sized) fitted = fit_raster(picture, width, height - height / rows);
    const bool whole_cells = sized && width % columns == 0 && height % rows == 0;
    if (!whole_cells || st.sent.width != fitted.width || st.sent.height != fitted.height ||
        !sixel_changes(st.sent, fitted, width / columns, height / rows, palette(false), out)) {
        out += "\x1b[H";
        sixel_encode(fitted, palette(false), out);
    }
    st.sent = std::move(fitted);
}

}  // namespace

void graphics_mode_enter() {
    ScreenState& st = s();
    if (st.active) return;
    st.active = true;
    st.valid = false;
    st.sent = Raster{};
    if (screen_is_headless()) return;
    terminal_start();
    if (!terminal_active()) return;
    if (!st.probed) {
        st.probed = true;
        st.sixel = terminal_offers_sixel();
    }
    // A blank screen now; the picture follows at the next refresh (a key wait at the latest).
    st.cells.invalidate();
    terminal_write("\x1b[0m\x1b[2J\x1b[?25l");
}

void graphics_mode_leave() {
    ScreenState& st = s();
    if (!st.active) return;
    st.active = false;
    // At the end the terminal is given back before the display closes: the text screen is
    // not drawn again on the shell's screen.
    if (screen_is_headless() || !terminal_active()) return;
    terminal_write("\x1b[0m\x1b[2J");
    display_invalidate();
    video_refresh(true);
}

bool graphics_mode_active() { return s().active; }

void graphics_invalidate() {
    s().valid = false;
    s().cells.invalidate();
    s().sent = Raster{};
}

void graphics_refresh(bool force) {
    ScreenState& st = s();
    if (!st.active || screen_is_headless()) return;
    if (terminal_take_redraw()) {
        graphics_invalidate();
        terminal_write("\x1b[0m\x1b[2J");
        force = true;
    }
    long long now = now_nanoseconds();
    if (!force && st.last_frame >= 0 && now - st.last_frame < kMinFrameNanoseconds) return;
    uint64_t version = 0;
    const Raster* picture = display_picture(version);
    if (!picture || (st.valid && version == st.shown_version)) return;
    st.last_frame = now;
    std::string out;
    if (st.sixel) {
        show_sixel(st, *picture, out);
    } else {
        int columns = 80, rows = 25;
        terminal_size(columns, rows);
        st.cells.render(*display_picture_texts(), columns, rows, out);
    }
    terminal_write(out);
    st.shown_version = version;
    st.valid = true;
}

int graphics_save_png(const std::string& name) {
    uint64_t version = 0;
    const Raster* picture = display_picture(version);
    if (!picture) return -kDosFileNotFound;
    std::string bytes;
    if (!png_encode(*picture, palette(false), bytes)) return -kDosWriteFault;
    return write_whole_file(name.c_str(), bytes);
}

void graphics_key_wait() {
    if (!s().active || screen_is_headless()) return;
    const char* folder = env_get("QRX_GRAPH_PNG");
    if (!folder || !*folder) return;
    graphics_save_png(std::string(folder) + "/graphics-" +
                      std::to_string(next_picture_number()) + ".png");
}

bool graphics_point_at_cell(int column, int row, int& x, int& y) {
    ScreenState& st = s();
    uint64_t version = 0;
    const Raster* picture = display_picture(version);
    if (!st.active || !picture || picture->width <= 0 || picture->height <= 0) return false;
    double px = 0, py = 0;
    int columns = 80, rows = 30;
    int width = 0, height = 0;
    if (!screen_is_headless() && st.sixel && terminal_pixel_size(width, height) &&
        terminal_size(columns, rows) && columns > 0 && rows > 0 && st.sent.width > 0 &&
        st.sent.height > 0) {
        // The image stands at the top-left corner, scaled to the size it was sent in.
        const double cell_width = double(width) / columns, cell_height = double(height) / rows;
        px = (column + 0.5) * cell_width * picture->width / st.sent.width;
        py = (row + 0.5) * cell_height * picture->height / st.sent.height;
    } else {
        if (!screen_is_headless()) terminal_size(columns, rows);
        const CellGrid g = cell_grid_for(picture->width, picture->height, columns, rows);
        px = (column + 0.5) * g.cell_width;
        py = (row + 0.5) * g.cell_height;
    }
    if (px < 0 || py < 0 || px >= picture->width || py >= picture->height) return false;
    x = int(px);
    y = int(py);
    return true;
}

}  // namespace host

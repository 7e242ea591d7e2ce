// A test program for the display: draws a sample chart (frame, bars, a curve with markers,
// titles across and upright) in graphics mode and waits for a key; then the text screen
// comes back with a line on it, and a second key ends the program.
#include <cmath>
#include <cstdio>
#include <cstring>

#include "host/gfx_kit.h"
#include "host/keyboard.h"
#include "host/video.h"

namespace {

// Later calls draw over earlier ones, and an attribute stays in force until it is set again.
void chart(int16_t h) {
    int16_t bg;
    host::cgi_background_colour(h, 0, bg);
    host::cgi_clear_workstation(h);
    host::cgi_line_colour(h, 1);
    host::cgi_line_width(h, 102);
    // A polyline does not close itself, so the first corner is repeated as the fifth point.
    host::CgiPoint frame[5] = {{3264, 3264}, {30600, 3264}, {30600, 29376}, {3264, 29376}, {3264, 3264}};
    host::cgi_polyline(h, 5, frame);
    host::cgi_fill_interior(h, host::kInteriorSolid);
    for (int k = 0; k < 8; ++k) {
        host::cgi_fill_colour(h, int16_t(2 + k));
        // Bars 0 to 3 are solid in colours 2 to 5; bars 4 to 7 use patterns 1 to 4 in colours 6 to
        // 9.
        if (k >= 4) {
            host::cgi_fill_interior(h, host::kInteriorPattern);
            host::cgi_fill_style_index(h, int16_t(k - 3));
        }
        host::cgi_bar(h, {int16_t(5000 + k * 3000), 3400, int16_t(7000 + k * 3000), int16_t(8000 + k * 1500)});
    }
    // The last x is 3400 + 99 * 273 = 30427, just inside the frame's right side at 30600; y swings
    // between 11000 and 25000.
    host::CgiPoint curve[100];
    for (int i = 0; i < 100; ++i)
        curve[i] = {int16_t(3400 + i * 273), int16_t(18000 + 7000 * std::sin(i / 12.0))};
    host::cgi_line_colour(h, 6);
    host::cgi_line_width(h, 51);
    host::cgi_polyline(h, 100, curve);
    host::cgi_marker_type(h, 4);
    host::cgi_marker_colour(h, 5);
    host::cgi_marker_height(h, 612);
    // Only points 45 to 54 of the curve get markers.
    host::cgi_polymarker(h, 10, curve + 45);
    host::CgiCharacterSize size;
    host::cgi_character_height(h, 1200, size);
    host::cgi_text_colour(h, 1);
    host::cgi_text_alignment(h, host::kAlignCentre, host::kAlignHalf);
    host::cgi_text(h, 16320, 31000, "Sample chart \x84\x94\x81");
    // Angles are in tenths of a degree, so 900 is a quarter turn. It is set back to 0 after the
    // title.
    host::cgi_text_rotation(h, 900);
    host::cgi_character_height(h, 700, size);
    host::cgi_text(h, 1600, 16320, "Upright title");
    host::cgi_text_rotation(h, 0);
}

}  // namespace

int main() {
    host::CgiOpenRequest request;
    request.device_name = "DISPLAY ";
    int16_t h = 0;
    host::WorkstationInfo info;
    if (int16_t rc = host::cgi_open_workstation(request, h, info); rc != 0) {
        std::fprintf(stderr, "the display cannot be opened: %d\n", rc);
        return 1;
    }
    host::cgi_enter_graphics_mode(h);
    chart(h);
    host::key_wait();
    host::cgi_return_to_text_mode(h);
    const char* line = "Back in text mode: press a key";
    uint8_t* m = host::video_memory();
    for (size_t i = 0; i < std::strlen(line); ++i) {
        // A cell in text memory is a character byte and then an attribute byte. This is row 2,
        // column 10 onwards, counted from 0; 0x1F is bright white on blue.
        m[2 * host::kRowBytes + 2 * (10 + i)] = uint8_t(line[i]);
        m[2 * host::kRowBytes + 2 * (10 + i) + 1] = 0x1F;
    }
    host::key_wait();
    host::cgi_close_workstation(h);
    return 0;
}

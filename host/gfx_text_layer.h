// The upright texts drawn on the display and on its off-screen pixel areas, kept beside the
// pixels so that a terminal without sixel graphics can show them as text in its cells. A
// text goes where its pixels go when they are copied; a character of it counts only while
// the pixels still show it as it was drawn (nothing drawn over it since).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/gfx_raster.h"

namespace host {

struct DrawnText {
    int left = 0, top = 0;  // the first character cell's top left pixel on the screen
    int cell_width = 0, cell_height = 0, descent = 0;
    uint8_t colour = 0;
    std::string text;       // code page 437
};

// Characters of one text, one after the other, that the picture shows as drawn.
struct PictureText {
    int left = 0, top = 0, cell_width = 0, cell_height = 0;
    std::string text;
    std::vector<uint8_t> colours;  // per character: its colour, and the one behind it << 4
};

struct PictureTexts {
    std::vector<PictureText> runs;  // in the order they were drawn
    Raster rest;                    // the picture with those characters' strokes taken out
};

class TextLayer {
public:
    // A new text; the older ones wholly under it are gone.
    void add(const DrawnText& text);
    void clear() { texts_.clear(); }
    // The texts wholly inside `box` (screen pixels) of `from`, moved by (dx, dy) onto this
    // layer, where those wholly inside the box they land on are gone.
    void copy_from(const TextLayer& from, const PixelBox& box, int dx, int dy);
    // What of the texts the picture of the screen still shows.
    PictureTexts shown(const Raster& picture) const;

private:
    void drop_inside(const PixelBox& box);
    std::vector<DrawnText> texts_;
};

}  // namespace host

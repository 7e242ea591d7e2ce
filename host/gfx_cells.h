// The display's picture in character cells for terminals without sixel graphics. A cell
// stands for the display's narrowest character cell, 8 by 16 pixels (for more on a terminal
// too small for 80 by 30 cells), so that the picture's upright texts show as text where
// they stand: a character to a cell in its colour on its background, each line of text on
// a row of its own. The rest of the picture shows as braille patterns, 2 by 4 dots to a
// cell: the cell's background is the colour most frequent in its part of the picture, its
// dots show where the part holds any other colour, in the most frequent of those. Only
// cells that changed since the last picture are sent.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/gfx_text_layer.h"

namespace host {

// The cells a picture of width by height pixels takes on a terminal of columns by rows:
// as many as fit, each at least the narrowest character cell.
struct CellGrid {
    int columns = 0, rows = 0;
    double cell_width = 0, cell_height = 0;  // pixels of the picture per cell
};
CellGrid cell_grid_for(int width, int height, int columns, int rows);

class CellPicture {
public:
    // The next render sends every cell.
    void invalidate() { shadow_.clear(); }
    // Appends what turns the terminal (columns by rows) into the picture, at its top left.
    void render(const PictureTexts& picture, int columns, int rows, std::string& out);

private:
    std::vector<uint32_t> shadow_;
    int columns_ = 0, rows_ = 0;
};

}  // namespace host

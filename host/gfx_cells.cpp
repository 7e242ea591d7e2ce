// The picture's texts placed in cells, and braille patterns for the rest.
#include "host/gfx_cells.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>

#include "host/cp437.h"
#include "host/gfx_shapes.h"
#include "host/gfx_workstation.h"

namespace host {
namespace {

// Bit of each dot (column 0-1, row 0-3) in a braille pattern (U+2800 + bits).
constexpr uint8_t kDotBits[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
// A cell's value in the shadow: a character of text, else a braille pattern.
constexpr uint32_t kTextCell = 1u << 16;

void append_utf8(char32_t point, std::string& out) {
    if (point < 0x80) {
        out += char(point);
    } else if (point < 0x800) {
        out += char(0xC0 | (point >> 6));
        out += char(0x80 | (point & 0x3F));
    } else {
        out += char(0xE0 | (point >> 12));
        out += char(0x80 | ((point >> 6) & 0x3F));
        out += char(0x80 | (point & 0x3F));
    }
}

void append_colours(int foreground, int background, std::string& out) {
    int f = terminal_colour(foreground), b = terminal_colour(background);
    out += "\x1b[" + std::to_string(f < 8 ? 30 + f : 90 + f - 8) + ";" +
           std::to_string(b < 8 ? 40 + b : 100 + b - 8) + "m";
}

struct TextCell {
    bool used = false;
    uint8_t code = 0, colours = 0;
};

// Where a run of text goes in the grid of cells.
struct PlacedRun {
    int column = 0, length = 0, row = 0;
};

using Grid = CellGrid;

// Each run on the row that holds its middle, centred where it stands; but a line of text
// never shares a row with another above or below it whose columns it shares: it moves as
// little as it can, the lines keeping their order (down from the top, then up from the
// bottom edge of the grid).
std::vector<PlacedRun> place_runs(const std::vector<PictureText>& runs, const Grid& g) {
    const size_t n = runs.size();
    std::vector<PlacedRun> placed(n);
    for (size_t i = 0; i < n; ++i) {
        const PictureText& t = runs[i];
        const int length = int(t.text.size());
        const double middle = t.left + length * t.cell_width / 2.0;
        PlacedRun& p = placed[i];
        p.column = std::clamp(int(std::lround(middle / g.cell_width - length / 2.0)), 0,
                              std::max(0, g.columns - length));
        p.length = std::min(length, g.columns - p.column);
        p.row = std::clamp(int((t.top + t.cell_height / 2.0) / g.cell_height), 0, g.rows - 1);
    }
    std::vector<size_t> order(n);
    std::iota(order.begin(), order.end(), size_t(0));
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return runs[a].top < runs[b].top; });
    // Whether run a stands on a line above run b that shares columns with it.
    auto above = [&](size_t a, size_t b) {
        const int apart = runs[b].top - runs[a].top;
        return apart > 0 && 2 * apart >= std::min(runs[a].cell_height, runs[b].cell_height) &&
               placed[a].column < placed[b].column + placed[b].length &&
               placed[b].column < placed[a].column + placed[a].length;
    };
    for (size_t k = 0; k < n; ++k)
        for (size_t j = 0; j < k; ++j)
            if (above(order[j], order[k]))
                placed[order[k]].row = std::max(placed[order[k]].row, placed[order[j]].row + 1);
    for (size_t k = n; k-- > 0;) {
        PlacedRun& p = placed[order[k]];
        p.row = std::min(p.row, g.rows - 1);
        for (size_t j = k + 1; j < n; ++j)
            if (above(order[k], order[j])) p.row = std::min(p.row, placed[order[j]].row - 1);
        p.row = std::max(p.row, 0);
    }
    return placed;
}

// The characters in their cells; where two fall in one cell, the one drawn later.
std::vector<TextCell> text_cells(const std::vector<PictureText>& runs, const Grid& g) {
    std::vector<TextCell> cells(size_t(g.columns) * size_t(g.rows));
    const std::vector<PlacedRun> placed = place_runs(runs, g);
    for (size_t i = 0; i < runs.size(); ++i)
        for (int k = 0; k < placed[i].length; ++k)
            cells[size_t(placed[i].row) * size_t(g.columns) + size_t(placed[i].column + k)] = {
                true, uint8_t(runs[i].text[size_t(k)]), runs[i].colours[size_t(k)]};
    return cells;
}

// The braille pattern of a part of the picture: the shadow value and the colours.
uint32_t braille_cell(const Raster& picture, const PixelBox& cell, int& foreground, int& background) {
    int counts[16];
    count_colours(picture, cell, counts);
    background = std::max(0, most_frequent(counts, -1));
    foreground = most_frequent(counts, background);
    uint8_t bits = 0;
    if (foreground >= 0) {
        const int cw = cell.right - cell.left + 1, ch = cell.bottom - cell.top + 1;
        for (int dy = 0; dy < 4; ++dy)
            for (int dx = 0; dx < 2; ++dx) {
                PixelBox dot{cell.left + dx * cw / 2, cell.top + dy * ch / 4,
                             std::max(cell.left + dx * cw / 2, cell.left + (dx + 1) * cw / 2 - 1),
                             std::max(cell.top + dy * ch / 4, cell.top + (dy + 1) * ch / 4 - 1)};
                int dot_counts[16];
                count_colours(picture, dot, dot_counts);
                int total = 0;
                for (int i = 0; i < 16; ++i) total += dot_counts[i];
                if (total > dot_counts[background]) bits |= kDotBits[dy][dx];
            }
    }
    if (bits == 0) foreground = background;
    return uint32_t(bits) << 8 | uint32_t(foreground) << 4 | uint32_t(background);
}

}  // namespace

CellGrid cell_grid_for(int width, int height, int columns, int rows) {
    CellGrid g;
    g.columns = std::clamp(width / kDisplaySmallestCellWidth, 1, std::max(columns, 1));
    g.rows = std::clamp(height / (2 * kDisplaySmallestCellWidth), 1, std::max(rows, 1));
    g.cell_width = double(width) / g.columns;
    g.cell_height = double(height) / g.rows;
    return g;
}

void CellPicture::render(const PictureTexts& picture, int columns, int rows, std::string& out) {
    const Raster& rest = picture.rest;
    if (columns <= 0 || rows <= 0 || rest.width <= 0 || rest.height <= 0) return;
    const Grid g = cell_grid_for(rest.width, rest.height, columns, rows);
    const int w = g.columns, h = g.rows;
    if (w != columns_ || h != rows_ || shadow_.size() != size_t(w) * size_t(h)) {
        columns_ = w;
        rows_ = h;
        shadow_.assign(size_t(w) * size_t(h), 0xFFFFFFFFu);
        out += "\x1b[0m\x1b[2J";
    }
    const std::vector<TextCell> texts = text_cells(picture.runs, g);
    int last_row = -1, last_column = -1, last_colours = -1;
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c) {
            const TextCell& text = texts[size_t(r) * size_t(w) + size_t(c)];
            int foreground = 0, background = 0;
            uint32_t value = 0;
            if (text.used) {
                foreground = text.colours & 15;
                background = text.colours >> 4;
                value = kTextCell | uint32_t(text.code) << 8 | text.colours;
            } else {
                const PixelBox cell{c * rest.width / w, r * rest.height / h,
                                    std::max(c * rest.width / w, (c + 1) * rest.width / w - 1),
                                    std::max(r * rest.height / h, (r + 1) * rest.height / h - 1)};
                value = braille_cell(rest, cell, foreground, background);
            }
            uint32_t& seen = shadow_[size_t(r) * size_t(w) + size_t(c)];
            if (seen == value) continue;
            seen = value;
            if (r != last_row || c != last_column)
                out += "\x1b[" + std::to_string(r + 1) + ";" + std::to_string(c + 1) + "H";
            const int colours = foreground << 4 | background;
            if (colours != last_colours) append_colours(foreground, background, out);
            if (text.used) {
                char utf8[4];
                out.append(utf8, size_t(cp437_to_utf8(text.code, utf8)));
            } else {
                const uint8_t bits = uint8_t(value >> 8);
                append_utf8(bits ? char32_t(0x2800 + bits) : U' ', out);
            }
            last_row = r;
            last_column = c + 1;
            last_colours = colours;
        }
    if (last_colours >= 0) out += "\x1b[0m";
}

}  // namespace host

// Sixel output through libsixel, and the device attributes answer.
#include "host/gfx_sixel.h"

#include <sixel.h>

#include <algorithm>
#include <vector>

namespace host {
namespace {

// libsixel hands its output over in pieces; priv is the string given to sixel_output_new, and each
// piece goes to its end, after whatever it already holds.
int append_bytes(char* data, int size, void* priv) {
    static_cast<std::string*>(priv)->append(data, size_t(size));
    return 0;
}

}  // namespace

// The palette is fixed, so colours must hold 16 entries, and the raster's bytes go out as indices
// into it. When libsixel fails part way, out may keep the beginning of an image.
bool sixel_encode(const Raster& raster, const Rgb* colours, std::string& out) {
    if (raster.width <= 0 || raster.height <= 0) return false;
    sixel_output_t* output = nullptr;
    sixel_dither_t* dither = nullptr;
    if (SIXEL_FAILED(sixel_output_new(&output, append_bytes, &out, nullptr))) return false;
    bool ok = SIXEL_SUCCEEDED(sixel_dither_new(&dither, 16, nullptr));
    if (ok) {
        unsigned char map[16 * 3];
        for (int i = 0; i < 16; ++i) {
            map[i * 3] = colours[i].r;
            map[i * 3 + 1] = colours[i].g;
            map[i * 3 + 2] = colours[i].b;
        }
        sixel_dither_set_palette(dither, map);
        sixel_dither_set_pixelformat(dither, SIXEL_PIXELFORMAT_PAL8);
        // libsixel takes a pointer to non-const pixels, so it gets a copy.
        std::vector<unsigned char> pixels(raster.pixels.begin(), raster.pixels.end());
        // Plain lookup stops at host::sixel_encode; libsixel's function is found through the
        // global types of dither and output, and the argument list selects it.
        ok = SIXEL_SUCCEEDED(
            sixel_encode(pixels.data(), raster.width, raster.height, 8, dither, output));
        sixel_dither_unref(dither);
    }
    sixel_output_unref(output);
    return ok;
}

bool sixel_changes(const Raster& before, const Raster& after, int cell_width, int cell_height,
                   const Rgb* colours, std::string& out) {
    if (cell_width <= 0 || cell_height <= 0) return false;
    const int w = after.width, h = after.height;
    // Rounded up, so that a partly filled last row counts: 50 pixels in cells of 16 make 4 rows.
    const int rows = (h + cell_height - 1) / cell_height;
    // The changed columns of each row of cells (first > last when none).
    std::vector<int> first(size_t(rows), w), last(size_t(rows), -1);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (before.at(x, y) != after.at(x, y)) {
                const size_t r = size_t(y / cell_height);
                first[r] = std::min(first[r], x);
                last[r] = std::max(last[r], x);
            }
    for (int r = 0; r < rows;) {
        if (last[size_t(r)] < 0) {
            ++r;
            continue;
        }
        int end = r, left = first[size_t(r)], right = last[size_t(r)];
        // Neighbouring changed rows join into one band, as wide as their changes together. With
        // cells of 8 by 16, columns 10-20 changed in row 2 and 5-12 in row 3 give left 5 and right
        // 20, so the part spans x 0-23 and y 32-63.
        while (end + 1 < rows && last[size_t(end + 1)] >= 0) {
            ++end;
            left = std::min(left, first[size_t(end)]);
            right = std::max(right, last[size_t(end)]);
        }
        const int column = left / cell_width;
        const int x0 = column * cell_width, y0 = r * cell_height;
        const int x1 = std::min(w, (right / cell_width + 1) * cell_width);
        const int y1 = std::min(h, (end + 1) * cell_height);
        Raster part;
        part.reset(x1 - x0, y1 - y0, 0);
        copy_block(after, x0, y0, part.width, part.height, part, 0, 0, false);
        // The terminal counts rows and columns from 1, and the image starts at the cursor.
        out += "\x1b[" + std::to_string(r + 1) + ";" + std::to_string(column + 1) + "H";
        if (!sixel_encode(part, colours, out)) return false;
        r = end + 1;
    }
    return true;
}

bool find_device_attributes(const std::string& bytes, size_t& start, size_t& length,
                            bool& sixel) {
    // A sequence that breaks off or holds another byte is passed over, and the search goes on at
    // the next ESC [ ?. The results are set only for a complete answer.
    for (size_t at = bytes.find("\x1b[?"); at != std::string::npos;
         at = bytes.find("\x1b[?", at + 1)) {
        size_t i = at + 3;
        int parameter = 0, index = 0;
        bool digits = false, named = false;
        for (; i < bytes.size(); ++i) {
            char c = bytes[i];
            if (c >= '0' && c <= '9') {
                // The cap keeps a long run of digits from overflowing the int.
                parameter = std::min(parameter * 10 + (c - '0'), 100000);
                digits = true;
            } else if (c == ';' || c == 'c') {
                // The first parameter is the terminal's class; the features follow.
                if (index > 0 && digits && parameter == 4) named = true;
                ++index;
                parameter = 0;
                digits = false;
                if (c == 'c') break;
            } else {
                break;
            }
        }
        if (i < bytes.size() && bytes[i] == 'c') {
            start = at;
            length = i + 1 - at;
            sixel = named;
            return true;
        }
    }
    return false;
}

Raster fit_raster(const Raster& raster, int width, int height) {
    if (width <= 0 || height <= 0 || (raster.width <= width && raster.height <= height))
        return raster;
    // The smaller ratio keeps both sides within bounds: 800 by 600 into 400 by 400 gives 0.5, so
    // 400 by 300. At least one pixel stays each way.
    double scale = std::min(double(width) / raster.width, double(height) / raster.height);
    int w = std::max(1, int(raster.width * scale)), h = std::max(1, int(raster.height * scale));
    int counts[16];
    count_colours(raster, PixelBox{0, 0, raster.width - 1, raster.height - 1}, counts);
    int background = most_frequent(counts, -1);
    Raster fitted;
    fitted.reset(w, h, uint8_t(std::max(background, 0)));
    for (int row = 0; row < h; ++row)
        for (int column = 0; column < w; ++column) {
            // The parts meet without gap or overlap: 10 columns cut to 4 give 0-1, 2-4, 5-6 and
            // 7-9.
            PixelBox part{column * raster.width / w, row * raster.height / h,
                          (column + 1) * raster.width / w - 1, (row + 1) * raster.height / h - 1};
            count_colours(raster, part, counts);
            int colour = most_frequent(counts, background);
            if (colour >= 0) fitted.at(column, row) = uint8_t(colour);
        }
    return fitted;
}

}  // namespace host

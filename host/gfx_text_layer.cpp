// The display's texts beside its pixels, and which of their characters the picture shows.
#include "host/gfx_text_layer.h"

#include <algorithm>

#include "host/gfx_font.h"

namespace host {
namespace {

// Beyond this many texts on one layer the oldest go (long since drawn over, as a rule).
constexpr size_t kMostTexts = 4096;

// Right and bottom are the last pixels inside, hence the -1: 3 characters of 8 pixels from left 16
// reach to 39.
PixelBox box_of(const DrawnText& t) {
    return {t.left, t.top, t.left + int(t.text.size()) * t.cell_width - 1, t.top + t.cell_height - 1};
}

// Shared edges count as inside, so a text drawn again at the same place and size replaces the
// earlier one.
bool inside(const PixelBox& inner, const PixelBox& outer) {
    return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
           inner.bottom <= outer.bottom;
}

// Whether character `i` of the text stands in the picture as drawn: its strokes in its
// colour, and behind them mostly another colour (its background, returned); a blank one
// over one colour only.
bool shows_character(const Raster& picture, const DrawnText& t, const GlyphRun& run, int i,
                     uint8_t& background) {
    int behind[16] = {0};
    int strokes = 0;
    for (int y = 0; y < t.cell_height; ++y)
        for (int x = i * t.cell_width; x < (i + 1) * t.cell_width; ++x) {
            const int column = t.left + x, row = t.top + y;
            if (column < 0 || row < 0 || column >= picture.width || row >= picture.height) return false;
            const uint8_t p = picture.at(column, row);
            if (run.covers(x, y)) {
                if (p != t.colour) return false;
                ++strokes;
            } else {
                ++behind[p & 15];
            }
        }
    const int most = most_frequent(behind, -1);
    // With the stroke colour also the commonest behind the strokes, the character could not be
    // told from its surroundings.
    if (most < 0 || (strokes > 0 && most == t.colour)) return false;
    // Without strokes only an even cell counts as a blank: 15 of the 16 counters must be zero.
    if (strokes == 0 && std::count(std::begin(behind), std::end(behind), 0) != 15) return false;
    background = uint8_t(most);
    return true;
}

// Writes without a bounds check; shows_character must have accepted the character first, which
// proves that its whole cell lies in the picture.
void take_out_strokes(Raster& rest, const DrawnText& t, const GlyphRun& run, int i, uint8_t background) {
    for (int y = 0; y < t.cell_height; ++y)
        for (int x = i * t.cell_width; x < (i + 1) * t.cell_width; ++x)
            if (run.covers(x, y)) rest.at(t.left + x, t.top + y) = background;
}

}  // namespace

void TextLayer::drop_inside(const PixelBox& box) {
    texts_.erase(std::remove_if(texts_.begin(), texts_.end(),
                                [&](const DrawnText& t) { return inside(box_of(t), box); }),
                 texts_.end());
}

void TextLayer::add(const DrawnText& text) {
    if (text.text.empty() || text.cell_width <= 0 || text.cell_height <= 0) return;
    // Dropping comes first, so a full layer may have room again before its oldest text, the one in
    // front, has to go.
    drop_inside(box_of(text));
    if (texts_.size() >= kMostTexts) texts_.erase(texts_.begin());
    texts_.push_back(text);
}

void TextLayer::copy_from(const TextLayer& from, const PixelBox& box, int dx, int dy) {
    // The moved texts are gathered before anything is dropped or added, since `from` may be this
    // very layer and the two boxes may overlap.
    std::vector<DrawnText> moved;
    for (const DrawnText& t : from.texts_)
        if (inside(box_of(t), box)) {
            moved.push_back(t);
            moved.back().left += dx;
            moved.back().top += dy;
        }
    // This happens even when no text moves along, because the copied pixels cover the target all
    // the same.
    drop_inside({box.left + dx, box.top + dy, box.right + dx, box.bottom + dy});
    for (const DrawnText& t : moved) add(t);
}

// Characters are compared with the untouched picture while strokes are taken out of the copy in
// out.rest, so that one text's removal does not spoil the test of another.
PictureTexts TextLayer::shown(const Raster& picture) const {
    PictureTexts out;
    out.rest = picture;
    for (const DrawnText& t : texts_) {
        GlyphRun run;
        // shows_character asks for each pixel of each cell, so a run smaller than the cells is
        // skipped.
        if (!render_glyph_run(t.text, t.cell_width, t.cell_height, t.descent, run) ||
            run.width < int(t.text.size()) * t.cell_width || run.height < t.cell_height)
            continue;
        PictureText current;
        // One step past the last character closes a run still open. When only the second L of
        // HELLO is drawn over, the runs are HEL and O, the latter starting 4 cells from the left.
        for (int i = 0; i <= int(t.text.size()); ++i) {
            uint8_t background = 0;
            if (i < int(t.text.size()) && shows_character(picture, t, run, i, background)) {
                if (current.text.empty())
                    current = {t.left + i * t.cell_width, t.top, t.cell_width, t.cell_height, "", {}};
                current.text += t.text[size_t(i)];
                // Colour 1 on background 4 is stored as 0x41.
                current.colours.push_back(uint8_t(t.colour | background << 4));
                take_out_strokes(out.rest, t, run, i, background);
            } else if (!current.text.empty()) {
                out.runs.push_back(std::move(current));
                // An empty text marks that no run is open, so the moved-from value is replaced by
                // a fresh one.
                current = PictureText{};
            }
        }
    }
    return out;
}

}  // namespace host

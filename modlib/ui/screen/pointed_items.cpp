// The registered items of the text screen and what a click on a cell points at.
#include "modlib/ui/screen/pointed_items.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/video.h"

namespace modlib {
namespace {

struct Item {
    int16_t row = 0, column = 0, cells = 0;
    bool highlighted = false;
    std::string shown;  // the characters of its cells when it was drawn
};

// Enough for every item of a screen and of the windows over it; the oldest go first.
constexpr size_t kMostItems = 512;

std::vector<Item>& items() {
    static std::vector<Item> registered;
    return registered;
}

std::string characters_at(int row, int column, int cells) {
    std::string shown;
    const uint8_t* memory = host::video_memory();
    for (int c = column; c < column + cells; ++c)
        shown += char(memory[size_t(((row - 1) * host::kScreenColumns + c - 1) * 2)]);
    return shown;
}

bool on_screen(int row, int column, int cells) {
    return row >= 1 && row <= host::video_rows() && column >= 1 && cells >= 1 &&
           column + cells - 1 <= host::kScreenColumns;
}

}  // namespace

void register_pointable_item(int row, int column, int cells, bool highlighted) {
    if (!on_screen(row, column, cells)) return;
    auto& all = items();
    std::erase_if(all, [&](const Item& i) {
        return i.row == row && i.column == column && i.cells == cells;
    });
    if (all.size() >= kMostItems) all.erase(all.begin());
    all.push_back(Item{int16_t(row), int16_t(column), int16_t(cells), highlighted,
                       characters_at(row, column, cells)});
}

PointedItem pointed_item_at(int row, int column) {
    const auto& all = items();
    for (auto i = all.rbegin(); i != all.rend(); ++i) {
        if (row != i->row || column < i->column || column >= i->column + i->cells) continue;
        if (!on_screen(i->row, i->column, i->cells) ||
            characters_at(i->row, i->column, i->cells) != i->shown)
            continue;
        return i->highlighted ? PointedItem::kHighlighted : PointedItem::kItem;
    }
    return PointedItem::kNone;
}

}  // namespace modlib

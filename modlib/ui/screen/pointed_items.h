// What a click on the text screen points at. Menus and lists register each item as they
// draw it: its cells and whether it is the highlighted one. A click on an item that is not
// highlighted becomes the key that puts the bar there (kScanPointedItem, an extended key,
// with the clicked cell kept for the menu or list that takes it); a click on the
// highlighted item, or on nothing registered, is Space (left button) or Enter (right).
#pragma once

#include <cstdint>

namespace modlib {

// The scan code of the key "the bar to the clicked item" (no key of the keyboard has it).
constexpr uint8_t kScanPointedItem = 0xFE;

// The item drawn at (row, column) over `cells` cells, as the screen now shows it. An item
// registered before over exactly these cells is replaced; items under a window drawn over
// them stay registered and count again once their cells show them again.
void register_pointable_item(int row, int column, int cells, bool highlighted);

enum class PointedItem : uint8_t { kNone, kItem, kHighlighted };
// What the cell shows: the newest registered item over it whose cells still hold what was
// drawn there.
PointedItem pointed_item_at(int row, int column);

}  // namespace modlib

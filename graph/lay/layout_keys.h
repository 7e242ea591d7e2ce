// The key words the layout editor's screens act on (BIOS scan code * 256 + character),
// besides those of the interface library (graph/ui/ui_keys.h).
#pragma once

#include <cstdint>

#include "graph/ui/ui_keys.h"

namespace graph_lay {

using graph_ui::kKeyDown;
using graph_ui::kKeyEnter;
using graph_ui::kKeyEsc;
using graph_ui::kKeyF2;
using graph_ui::kKeyLeft;
using graph_ui::kKeyPgDn;
using graph_ui::kKeyPgUp;
using graph_ui::kKeyRight;
using graph_ui::kKeySpace;
using graph_ui::kKeyUp;
using graph_ui::kMouseBoth;
using graph_ui::kMouseRight;

constexpr uint16_t kKeyTab = 0x0F09;
constexpr uint16_t kKeyShiftTab = 0x0F00;
constexpr uint16_t kKeyPadStar = 0x372A;
constexpr uint16_t kKeyPadPlus = 0x4E2B;
constexpr uint16_t kKeyF1 = 0x3B00;
constexpr uint16_t kKeyF9 = 0x4300;
constexpr uint16_t kKeyCtrlC = 0x2E03;
constexpr uint16_t kKeyCtrlD = 0x2004;
constexpr uint16_t kKeyCtrlE = 0x1205;
constexpr uint16_t kKeyCtrlG = 0x2207;
constexpr uint16_t kKeyCtrlI = 0x1709;
constexpr uint16_t kKeyCtrlQ = 0x1011;
constexpr uint16_t kKeyCtrlPgUp = 0x8400;
constexpr uint16_t kKeyCtrlPgDn = 0x7600;

}  // namespace graph_lay

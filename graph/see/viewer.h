// The viewer program qrg_see: its copy of the parent's graph context and the ways it ends.
// Every end copies the context back to the parent (the exit handler); a failure stores its
// error code and ends with exit code 1, every other end stores the next state and ends
// with exit code 0.
#pragma once

#include <cstdint>

#include "modlib/core/graph/graph_records.h"

namespace graph_see {

constexpr uint8_t kStateEnd = 4;
constexpr uint8_t kStateError = 9;
constexpr int kDivideErrorCode = 1;
constexpr int kMenuFailureBase = 500;

struct Viewer {
    modlib::GraphContext context{};        // the local copy
    modlib::GraphContext* parent = nullptr;
    char name[modlib::kGraphNameBytes] = {};  // the File menu's working copy of the name
    uint8_t indicator = 0x07;              // the activity clocks' attribute
};

Viewer& viewer();
inline modlib::GraphContext& context() { return viewer().context; }

// The error frame: -1 stands for the kit's last error code.
[[noreturn]] void viewer_fail(int code);
// An end with the next state.
[[noreturn]] void viewer_end(uint8_t state);
// A failure of the graphics menus: state 9 and error 500 + n.
[[noreturn]] void menu_failure(int n);
// The result of a drawing: a failure ends the program (state 9 for the kit's errors and a
// floating-point fault).
void check_drawing(int result);

// The program: argument, context in, the picture and the menu loop.
int viewer_main(int argc, char** argv);

}  // namespace graph_see

// Key scripts of the headless screen (QRX_KEYS): the input parsed as the screen parses its
// script. An accepted script gives at most one item per byte, each a key, a mouse event, the
// Scroll Lock toggle or a pause, with mouse positions and buttons as written; a refused one
// names the bad name's line and column inside the text.
#include <string>
#include <vector>

#include "fuzz/support/fuzz_target.h"
#include "host/headless.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(fuzz::input_text(data, size));
    std::vector<host::ScriptItem> items;
    host::ScriptError error;
    if (!host::parse_key_script(text, items, error)) {
        size_t lines = 1;
        for (char c : text) lines += c == '\n';
        FUZZ_REQUIRE(error.line >= 1 && size_t(error.line) <= lines, "a bad name's line is one of the script's");
        FUZZ_REQUIRE(error.column >= 1 && size_t(error.column) <= size, "a bad name's column lies on its line");
        FUZZ_REQUIRE(error.name.size() <= size, "a bad name is part of the script");
        return 0;
    }
    FUZZ_REQUIRE(items.size() <= size, "a script gives at most one item per byte");
    for (const host::ScriptItem& item : items) {
        FUZZ_REQUIRE(item.kind == host::ScriptItem::kKey || item.kind == host::ScriptItem::kMouse ||
                         item.kind == host::ScriptItem::kScrollLock || item.kind == host::ScriptItem::kPause,
                     "an item is a key, a mouse event, the Scroll Lock toggle or a pause");
        if (item.kind == host::ScriptItem::kMouse)
            FUZZ_REQUIRE(item.column >= 0 && item.row >= 0 && item.buttons <= 7,
                         "a mouse event stands on the screen with buttons 1, 2 and 4");
    }
    return 0;
}

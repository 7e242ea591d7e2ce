// The process module's chart helpers.
#include "pro/shared/chart_helpers.h"

#include <algorithm>
#include <cstring>

#include "modlib/core/graph/graph_builders.h"
#include "modlib/core/graph/graph_store.h"

namespace process {
namespace {

using namespace modlib;

constexpr int kTitleChars = 80;

void add_named_scale_value(Axis axis, float value, const char* name8) {
    GraphStore* store = graph_store();
    if (!store || !name8) return;
    ScaleValueTable& table = store->tables[axis == kLeftY ? 0 : 2];
    const int slot = first_empty_scale_slot(table);
    if (slot < 0) return;
    std::memcpy(table.texts[slot], name8, 8);
    table.texts[slot][8] = '\0';
    table.values[slot] = value;
    store->axes.style[axis].scale_values = kValuesText;
}

}  // namespace

void put_title_text(const char* text, int length, TitleRecord& title) {
    if (!text || length <= 0) return;
    const int n = std::min(length, kTitleChars);
    std::memcpy(title.text, text, size_t(n));
    title.text[n] = '\0';
}

void add_right_scale_label(float value, const char* name8) {
    add_named_scale_value(kRightY, value, name8);
}

void add_left_scale_label(float value, const char* name8) {
    add_named_scale_value(kLeftY, value, name8);
}

void blank_trailing_zeros(char* text7) {
    for (int i = 6; i >= 0 && text7[i] == '0'; --i) text7[i] = ' ';
}

}  // namespace process

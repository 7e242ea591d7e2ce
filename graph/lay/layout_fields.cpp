// Field types, colours and value lists of the layout editor.
#include "graph/lay/layout_fields.h"

#include <cstring>

#include "graph/lay/layout_work.h"
#include "graph/lay/screen_text.h"
#include "graph/ui/field_context.h"
#include "graph/ui/form_engine.h"
#include "modlib/core/session/colour_table.h"

namespace graph_lay {
namespace {

using graph_ui::current_field;

constexpr int kGraphColours = 16;
// The text foreground that shows each graph colour.
constexpr uint8_t kColourForeground[kGraphColours] = {0, 15, 4, 2, 1, 14, 3, 5,
                                                      8, 7, 12, 10, 9, 6, 11, 13};
constexpr uint8_t kMonochromeNormal = 15;
constexpr uint8_t kMonochromeOther = 112;

// The real behind the current field, through an aligned copy.
template <class Routine>
void through_copy(Routine routine, bool write_back) {
    graph_ui::FormField& f = current_field();
    if (!f.value) return;
    void* bytes = f.value;
    float copy;
    std::memcpy(&copy, bytes, sizeof copy);
    f.value = &copy;
    routine();
    f.value = bytes;
    if (write_back) std::memcpy(bytes, &copy, sizeof copy);
}

void load_packed_real() { through_copy(graph_ui::real_field.load, false); }
void store_packed_real() { through_copy(graph_ui::real_field.store, true); }
void load_packed_optional_real() { through_copy(graph_ui::optional_real_field.load, false); }
void store_packed_optional_real() { through_copy(graph_ui::optional_real_field.store, true); }

}  // namespace

const graph_ui::FieldType packed_real_field = {load_packed_real, graph_ui::real_field.wait,
                                               graph_ui::real_field.key, store_packed_real};
const graph_ui::FieldType packed_optional_real_field = {
    load_packed_optional_real, graph_ui::optional_real_field.wait, graph_ui::optional_real_field.key,
    store_packed_optional_real};

uint8_t colour_field_colour(graph_ui::FormMenu& menu, graph_ui::FormField& field, int state) {
    if (!work().context.colour_display) return state == 0 ? kMonochromeNormal : kMonochromeOther;
    const auto* value = static_cast<const graph_ui::ByteChoiceValue*>(field.value);
    int colour = value && value->index ? *value->index : 0;
    if (colour >= kGraphColours) colour = 0;
    const uint8_t scheme = graph_ui::scheme_colour(menu, field, state);
    return uint8_t((scheme & 0xF0) | kColourForeground[colour]);
}

uint8_t first_table_colour(graph_ui::FormMenu& menu, graph_ui::FormField& field, int) {
    const auto* table = host::resolve_as<modlib::ColourTable>(work().context.colours);
    return table ? table->attributes[0] : graph_ui::scheme_colour(menu, field, 0);
}

const char* const* size_texts() {
    static const char* const texts[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", nullptr};
    return texts;
}

const char* const* colour_texts() {
    static const char* const texts[] = {"0", "1", "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                        "9", "10", "11", "12", "13", "14", "15", nullptr};
    return texts;
}

const char* const* off_on_texts() {
    static const char* const texts[] = {"OFF", "ON", nullptr};
    return texts;
}

const char* const* line_style_texts() {
    static const ScreenLines texts{"───────", "─── ───", "·······", "─·─·─·─",
                                   "── ── ─", "─··─··─", "─ ─ ─ ─"};
    return texts.lines();
}

const char* const* graph_type_texts(bool with_mixed, bool with_ignore) {
    // The ten types, then the eleventh entry of the list (none, MIXED or IGNORE).
    static const char* plain[12] = {"SCATTER",   "LINE",        "STEP",         "MIN-MAX (X)",
                                    "MIN-MAX (Y)", "BAR (X)",   "BAR (leftY)",  "BAR (rightY)",
                                    "BAR (TOP)", "BAR (DEV)",   nullptr,        nullptr};
    static const char* mixed[12];
    static const char* ignore[12];
    if (!mixed[0]) {
        for (int i = 0; i < 12; ++i) mixed[i] = ignore[i] = plain[i];
        mixed[10] = "MIXED";
        ignore[10] = "IGNORE";
    }
    return with_ignore ? ignore : with_mixed ? mixed : plain;
}

const char* const* figures_texts(bool with_mixed) {
    static const char* const plain[] = {"NONE", "only X", "only Y", "X-Y", nullptr};
    static const char* const mixed[] = {"NONE", "only X", "only Y", "X-Y", "MIXED", nullptr};
    return with_mixed ? mixed : plain;
}

graph_ui::ByteChoiceValue* blank_choice() {
    static uint8_t index = 0;
    static const char* const texts[] = {"", nullptr};
    static graph_ui::ByteChoiceValue value{&index, texts};
    index = 0;
    return &value;
}

void FieldBinder::bind(int f, const graph_ui::FieldType& type, void* value) {
    fields_[f].type = &type;
    fields_[f].value = value;
}

void FieldBinder::choice(int f, uint8_t* byte, const char* const* texts) {
    choices_[f] = graph_ui::ByteChoiceValue{byte, texts};
    bind(f, graph_ui::byte_choice_field, &choices_[f]);
}

void FieldBinder::colour(int f, uint8_t* byte) {
    choice(f, byte, colour_texts());
    fields_[f].colour = colour_field_colour;
}

void FieldBinder::real(int f, void* record, int byte) {
    bind(f, packed_real_field, static_cast<uint8_t*>(record) + byte);
}

void FieldBinder::blank(int f) { bind(f, graph_ui::byte_choice_field, blank_choice()); }

void FieldBinder::protect(int f, bool on) {
    if (on) fields_[f].flags |= graph_ui::kFieldProtected;
    else fields_[f].flags &= uint8_t(~graph_ui::kFieldProtected);
}

}  // namespace graph_lay

// The label layout screen and the compaction of the label list.
#include "graph/lay/label_screen.h"

#include <algorithm>

#include "graph/lay/layout_fields.h"
#include "graph/lay/layout_keys.h"
#include "graph/lay/layout_work.h"
#include "graph/lay/screen_text.h"
#include "graph/ui/field_types.h"
#include "graph/ui/form_engine.h"
#include "graph/ui/menu_frames.h"
#include "graph/ui/text_video.h"

namespace graph_lay {
namespace {

using graph_ui::ByteChoiceValue;
using graph_ui::FormField;
using graph_ui::FormMenu;
using modlib::kLabelCount;

constexpr int kFieldsPerLabel = 7;
constexpr int kLabelFields = kFieldsPerLabel * kLabelCount;
constexpr int kMenuRow = 3;

const ScreenLines& label_lines() {
    static const ScreenLines lines{
        "^c[i]QRX:LOOMSCRIBE                                                      LABEL/LAYOUT",
        "^c[t]╔══════════════════════════════════════════════════════════════════════════════╗",
        "║ Label/text                             color/Σ pos.  x      y   type         ║",
        "╟──────────────────────────────────────────────────────────────────────────────╢",
        "^r[12]║ ^f[________________________________________] ^p[__]/^p[__] ^p[___] ^p[_____]  ^p[_____] ^f[_____]        ║",
        "╚══════════════════════════════════════════════════════════════════════════════╝",
        "^c[i]^a[27]^a[26]^a[24]^a[25] ^^G-General/l-out ^^D-Data/l-out  <cr>-Catch/change  <esc>-Graph  F9  ^^Q-Quit",
    };
    return lines;
}

const ScreenLines& help_lines() {
    static const ScreenLines lines{
        "                               EDIT LABELS AND TEXT ",
        "",
        "  LABELS are related to the graph dynamically: they are placed  ",
        "  again automatically when the graph is rescaled, modified or   ",
        "  its proportions change.  TEXT is fixed, independent from the  ",
        "  graph.  Labels and texts are edited and adjusted here; <cr>   ",
        "  catches the label or text of the line, to edit or change it   ",
        "  interactively on the screen.                                  ",
        "",
        "  Greek letters or mathematical symbols: hold Alt and type the  ",
        "  number on the numeric keypad:  224 α  225 ß  227 π  228 Σ     ",
        "                                 230 µ  241 ±  248 °  251 √     ",
    };
    return lines;
}

const char* const* direction_texts() {
    static const ScreenLines texts{"→", "↑", "←", "↓"};
    return texts.lines();
}
constexpr const char* kKindTexts[] = {"label", "text", nullptr};

FormField g_fields[kLabelFields + 1];
FormMenu g_menu;
ByteChoiceValue g_choices[kLabelFields];
FieldBinder g_bind{g_fields, g_choices};

void bind_labels() {
    for (int i = 0; i < kLabelCount; ++i) {
        GraphLabel& label = work().labels[i];
        const int f = kFieldsPerLabel * i;
        g_fields[f].type = &graph_ui::text_field;
        g_fields[f].value = label.text;
        g_bind.choice(f + 1, &label.colour, colour_texts());
        g_bind.choice(f + 2, &label.size, size_texts());
        g_bind.choice(f + 3, &label.position, direction_texts());
        g_fields[f + 4].type = &graph_ui::integer_field;
        g_fields[f + 4].value = &label.x;
        g_fields[f + 5].type = &graph_ui::integer_field;
        g_fields[f + 5].value = &label.y;
        g_bind.choice(f + 6, &label.kind, kKindTexts);
    }
}

void leave(FormMenu& m, uint8_t state) {
    m.target = -1;
    m.result = -1;
    work().context.state = state;
}

int label_key_hook(FormMenu& m, int f, uint16_t key) {
    switch (key) {
        case kKeyEsc:
        case kMouseBoth: leave(m, kStateShowGraph); return 1;
        case kKeyEnter:
        case kMouseRight:
            m.target = -1;
            m.result = int16_t(f);
            work().context.state = kStateCatchLabel;
            return 1;
        case kKeyCtrlQ: leave(m, kStateQuit); return 1;
        case kKeyCtrlD: leave(m, kStateData); return 1;
        case kKeyCtrlG: leave(m, kStateGeneral); return 1;
        case kKeyF9:
            graph_ui::show_message_box(help_lines().lines(), graph_ui::frame_double, " QRX:LOOMSCRIBE ", 10, 5);
            return 1;
        default: return 0;
    }
}

}  // namespace

void compact_labels(GraphLabel (&labels)[kLabelCount], uint8_t& count) {
    int n = std::min<int>(count, kLabelCount);
    int kept = 0;
    for (int i = 0; i < n; ++i)
        if (labels[i].text[0] != '\0') labels[kept++] = labels[i];
    for (int i = kept; i < kLabelCount; ++i) labels[i] = GraphLabel{};
    count = uint8_t(kept);
}

void count_typed_labels(const GraphLabel (&labels)[kLabelCount], uint8_t& count) {
    for (int i = kLabelCount - 1; i >= count; --i) {
        if (labels[i].text[0] == '\0') continue;
        count = uint8_t(i + 1);
        return;
    }
}

void edit_label_layout() {
    bind_labels();
    g_menu.lines = label_lines().lines();
    g_menu.fields = g_fields;
    g_menu.key_hook = label_key_hook;
    g_menu.row = kMenuRow;
    g_menu.current = 0;
    graph_ui::clear_screen(7);
    const int result = graph_ui::run_menu(g_menu);
    LayoutWork& w = work();
    const int label = result >= 0 ? result / kFieldsPerLabel : -1;
    w.context.caught_label = label >= 0 && label < kLabelCount && w.labels[label].text[0] != '\0'
                                 ? uint8_t(label)
                                 : modlib::kNoPick;
}

}  // namespace graph_lay

// What the layout editor's screens share about fields: the real field for reals that lie
// unaligned in the packed records, the colours of colour fields and of the fixed labels,
// and the value lists that several screens offer.
#pragma once

#include <cstdint>

#include "graph/ui/field_types.h"
#include "graph/ui/form_menu.h"

namespace graph_lay {

// A real_field whose value is the four bytes of a real anywhere in a record (read and
// written through an aligned copy).
extern const graph_ui::FieldType packed_real_field;
extern const graph_ui::FieldType packed_optional_real_field;

// A colour field paints itself in the graph colour it holds: on a colour display the
// background of the state's scheme colour with the colour as foreground; on a monochrome
// display 15 in state 0 and 112 otherwise.
uint8_t colour_field_colour(graph_ui::FormMenu& menu, graph_ui::FormField& field, int state);
// The first colour of the graph's colour table, in every state (fixed labels).
uint8_t first_table_colour(graph_ui::FormMenu& menu, graph_ui::FormField& field, int state);

// Value lists, each ended by a null pointer.
const char* const* size_texts();        // "0" to "9"
const char* const* colour_texts();      // "0" to "15"
const char* const* off_on_texts();      // "OFF", "ON"
const char* const* line_style_texts();  // the seven line styles
// The ten graph types, then `eleventh` (none: the list ends there).
const char* const* graph_type_texts(bool with_mixed, bool with_ignore);
// "NONE", "only X", "only Y", "X-Y", and "MIXED" when asked for.
const char* const* figures_texts(bool with_mixed);

// A field that shows nothing and changes nothing (a choice over one empty text).
graph_ui::ByteChoiceValue* blank_choice();

// Binds the fields of one menu to their values; the byte choices get their value records
// from the binder's storage, one per field.
class FieldBinder {
public:
    FieldBinder(graph_ui::FormField* fields, graph_ui::ByteChoiceValue* choices)
        : fields_(fields), choices_(choices) {}
    void bind(int f, const graph_ui::FieldType& type, void* value);
    void choice(int f, uint8_t* byte, const char* const* texts);
    // A choice over "0" to "15" painted in the colour it holds.
    void colour(int f, uint8_t* byte);
    // A real at `byte` of a packed record.
    void real(int f, void* record, int byte);
    void blank(int f);
    void protect(int f, bool on);
    graph_ui::FormField& operator[](int f) { return fields_[f]; }

private:
    graph_ui::FormField* fields_;
    graph_ui::ByteChoiceValue* choices_;
};

}  // namespace graph_lay

// Asking for auxiliary file names, and the file's header line.
#include "modlib/ui/dialogs/aux_file_dialogs.h"

#include <cstring>
#include <string>

#include "modlib/core/data/aux_files.h"
#include "modlib/ui/screen/file_header_line.h"
#include "modlib/ui/screen/entry_fields.h"
#include "modlib/ui/screen/file_dialogs.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/core/session/session_block.h"

namespace modlib {

namespace {

constexpr int kNameLength = 40;

void blank(char* text, int n) { std::memset(text, ' ', size_t(n)); }

}  // namespace

int open_aux_file(uint8_t use_given_name, int unit, int16_t row, int kind, char* name40,
                  char* header80) {
    auto& s = session_block();
    s.aux_file_type = 0;
    const AuxFileKind* k = aux_file_kind(kind);
    if (!k) return 1;
    // The name field: 40 characters and the marker; a name refused later is offered again.
    char field[kNameLength + 1];
    propose_aux_file_name(kind, s.data_file_name, field);
    for (;;) {
        if (!use_given_name) {
            field[kNameLength] = kFieldMarker;
            int16_t cursor = 1, end = kNameLength + 1;
            for (int p = kNameLength; p >= 1 && field[p - 1] == ' '; --p) end = int16_t(p);
            clear_rows(row, 2);
            set_colour_bar();
            write_text_at(row, 1, 24, k->prompt_label);
            set_colour_normal();
            TextPrompt prompt;
            prompt.row = row + 1;
            prompt.field_column = 1;
            prompt.width = prompt.capacity = kNameLength + 1;
            prompt.label_column = 1;
            prompt.hint_row = row;
            prompt.hint_column = 25;
            prompt.legend_row = row;
            prompt.legend_column = 41;
            if (prompt_text_entry(prompt, field, cursor, end) != 0) {
                clear_rows(row, 2);
                blank(name40, kNameLength);
                return 1;
            }
            std::memcpy(name40, field, kNameLength);
        }
        char checked[kNameLength + 1];
        std::memcpy(checked, name40, kNameLength);
        checked[kNameLength] = ' ';
        if (report_invalid_file_name(checked) != 0) {
            if (use_given_name) return 1;
            continue;
        }
        std::memcpy(name40, checked, kNameLength);
        const AuxLoad r = load_aux_file(unit, kind, name40, header80, row);
        if (r == kAuxOtherPrecision) {
            // The other precision: the user may name another file.
            if (use_given_name) return 1;
            continue;
        }
        if (r == kAuxNotOpened) return 2;
        clear_rows(row, 2);
        if (r == kAuxBodyUnreadable) {
            blank(name40, kNameLength);
            return 1;
        }
        show_file_header_line(row, k->kind_word, name40, header80);
        return 0;
    }
}

void save_aux_file(int unit, int kind) {
    auto& s = session_block();
    s.aux_file_type = 0;
    const AuxFileKind* k = aux_file_kind(kind);
    if (!k) return;
    std::string prompt = " Enter name of ";
    prompt.append(k->prompt_label, 24);
    // The file's own header, proposed from the header of the file of the kind that the
    // session holds (the condition's file when it came from one).
    char header[80];
    blank(header, 80);
    std::memcpy(header, kind == kAuxSelection ? s.selection_file_header : s.transformation_file_header,
                sizeof s.selection_file_header);
    for (;;) {
        char name[kNameLength + 1];
        OutputFileRequest request;
        request.extension_letter = k->name_letter;
        request.prompt = prompt.data();
        request.prompt_length = int(prompt.size());
        request.unit = unit;
        request.header = header;
        request.header_of_file = true;
        if (enter_output_file(name, request) != 0) return;
        if (save_aux_file_as(unit, kind, name, header) == 0) return;
    }
}

}  // namespace modlib

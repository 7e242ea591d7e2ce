// The refusal message of a data file.
#include "modlib/ui/screen/file_refusal.h"

#include <algorithm>

#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/text_screen.h"

namespace modlib {
namespace {

constexpr char kFileWord[] = "File ";
constexpr int kPromptColumnBesideText = 67;

}  // namespace

void show_file_refusal(const FileRefusal& r) {
    const int bottom = screen_rows();
    const int row = r.row > 0 ? std::min(r.row, bottom) : bottom - 2;
    const int column = std::clamp(r.column, 1, 80);
    if (r.name && r.name_width > 0) {
        clear_rows(row, bottom - row + 1);
        set_colour_normal();
        write_text_at(row, column, int(sizeof kFileWord - 1), kFileWord);
        set_colour_bar();
        write_text(r.name_width, r.name);
        set_colour_normal();
        if (row < bottom && r.text)
            write_text_at(row + 1, column, std::min(r.text_length, 81 - column), r.text);
    }
    if (r.tone) beep_times(1);
    if (row <= bottom - 2) wait_key_with_prompt_at(bottom, 1);
    else if (row == bottom - 1) wait_key_with_prompt_at(bottom, kPromptColumnBesideText);
    clear_rows(row, bottom - row + 1);
}

}  // namespace modlib

// Texts shared by the capability screens and sheets.
#include "pro/capability/capability_texts.h"

#include <bit>
#include <cstring>

#include "modlib/core/output/box_chars.h"
#include "modlib/core/dos/text_utils.h"
#include "modlib/core/output/report_text.h"
#include "modlib/core/session/session_block.h"
#include "modlib/ui/screen/frames.h"
#include "modlib/stats/result_markers.h"
#include "modlib/ui/screen/text_screen.h"
#include "pro/line_text.h"
#include "pro/number_entry.h"
#include "pro/result_sheet.h"
#include "pro/screen_text.h"

namespace process {

using namespace modlib;

// Gives the capability screens one message row, one frame and one way to edit a number, and gives
// their sheets a common rule row and specification line. Text for a sheet title is put together in
// the shared output line: a template goes in first, the numbers are written over its blanks at
// fixed columns, and the finished line is copied out before other code reuses it.
int capability_message_row() { return screen_rows(); }

void show_capability_message(const char* text) { show_message_row_text(capability_message_row(), text); }

void draw_capability_frame(int height, int title_column, const char* title) {
    set_colour_frame();
    draw_frame(1, 1, 80, height, 1);
    draw_frame_separator(3);
    set_colour_normal();
    const int title_end = title_column + int(std::strlen(title));
    write_text_at(2, title_column, int(std::strlen(title)), title);
    const char* job = session_block().job_header;
    // The job header's text, as much of it as fits beside the title.
    int length = trimmed_length(job, kJobHeaderLength) - 1;
    // A title ending before column 23 leaves 55 characters, written from column 24 to 78, so at
    // least one blank column separates the two texts.
    if (length > 78 - title_end) length = 78 - title_end;
    if (length > 0) write_text_at(2, 79 - length, length, job);
}

int capability_option_value(int row, int column, int width, float& value, float lower, float upper) {
    show_real(row, column, width, value);
    const RealEntry entry{row, column, width + 1, capability_message_row(), true};
    const bool taken = edit_real(entry, value, [lower, upper](float v) -> const char* {
        // The negated test also turns away a NaN, which would pass a plain v <= lower.
        if (!(v > lower)) return " too small  ";
        if (v > upper) return " too large  ";
        return nullptr;
    });
    // The entry field is one cell wider than the shown number, so the extra cell is cleared before
    // the number is drawn again.
    clear_cells(row, column, width + 1);
    show_real(row, column, width, value);
    return taken ? 0 : 1;
}

float rule_value() { return std::bit_cast<float>(kRuleBits); }

void set_rule_label(ResultSheet& sheet, int r, int length) {
    // The label has exactly the given length, so the rule spans as many label cells as the caller
    // asks for.
    std::string rule(size_t(length), char(box_char(kBoxHorizontal)));
    sheet.set_row_label(r, rule.c_str(), length);
}

std::string specification_line(const CapabilitySettings& s, SpecLimits limits) {
    clear_output_line();
    if (two_sided(s.type)) {
        line_text(1, "Specifications: Lower=         Nominal=         Upper=");
        // The columns match the gaps in the template above: Lower= ends in column 22, so its
        // number starts at 23. Changing the wording means moving the numbers.
        line_real(23, 7, limits.lsl);
        line_real(40, 7, s.nominal);
        line_real(55, 7, limits.usl);
    } else if (s.type == kLowerNominal) {
        line_text(1, "Specification: Lower=         Nominal=");
        line_real(24, 7, limits.lsl);
        line_real(40, 7, s.nominal);
    } else {
        line_text(1, "Specification: Nominal=         Upper=");
        line_real(25, 7, s.nominal);
        line_real(40, 7, limits.usl);
    }
    char text[kSheetTitleChars];
    line_copy(text, kSheetTitleChars);
    return std::string(text, kSheetTitleChars);
}

}  // namespace process

// The blank-columns box.
#include "exp/blank_columns.h"

#include <algorithm>
#include <cstring>

#include "modlib/ui/screen/frames.h"
#include "modlib/ui/screen/number_fields.h"
#include "modlib/ui/screen/text_screen.h"
#include "modlib/ui/screen/window_stack.h"

namespace design {

// Asks in its own box until a number from 0 to most is entered or the entry is cancelled. The
// caller's count is written only after the range check passes, and both ways out close the box.
bool enter_blank_columns(int16_t& count, int most) {
    using namespace modlib;
    open_box(15, 1, 80, 4, 1);
    constexpr const char* kPrompt = "Enter the number of blank columns to be added to the scrollsheet:";
    write_text_at(16, 3, int(std::strlen(kPrompt)), kPrompt);
    // With most 5, a count of 0 offers 1 and a count of 9 offers 5.
    const int16_t offered = int16_t(std::clamp(int(count), 1, std::max(most, 1)));
    bool taken = false;
    for (;;) {
        int16_t cursor = 1, end = 3, entered = offered;
        float real = 0;
        const NumberField field{16, 69, 3, 0, 0, 0, 0, 17, 50, 0};
        if (enter_number_in_range(field, cursor, end, real, entered) != 0) break;
        if (check_number_range(17, 50, entered, 0, int16_t(most)) != 0) continue;
        count = entered;
        taken = true;
        break;
    }
    pop_window();
    return taken;
}

}  // namespace design

// The capability analysis's variable dialog: one variable of the open data file, its data
// pass, and the refusals of a sample that cannot serve.
#include <cstring>

#include "modlib/core/session/session_block.h"
#include "modlib/ui/screen/message_line.h"
#include "modlib/ui/screen/text_screen.h"
#include "pro/capability/capability_procedure.h"
#include "pro/capability/capability_sample.h"
#include "pro/capability/capability_texts.h"
#include "pro/module_state.h"
#include "pro/number_entry.h"
#include "pro/screen_text.h"

namespace process {
namespace {

using namespace modlib;

constexpr int kFrameRows = 9;
constexpr int kFieldRow = 5;
constexpr int kFieldColumn = 21;
constexpr int kProgressRow = 7;
// Inside the frame, so that the field's key hint on the last row does not hide it.
constexpr int kRefusalRow = 7;

const char kTooMany[] = " Too many data points (max=5000); will use first 5000 only.";
const char kTooFew[] = " Valid N < 7; cannot estimate process capability.";
const char kNoVariability[] = " No variability, all values are the same.";
const char kTooManyCases[] = " Too many data points in file; Max=999999.";

void tell(const char* text, int length) {
    beep_times(1);
    show_message_wait_key(length, text);
}

void draw_dialog() {
    session_block().progress_rows_requested = kProgressRow;
    clear_screen_and_windows();
    draw_capability_frame(kFrameRows, 6, "DEFINING VARIABLE FOR CAPABILITY ANALYSIS");
    set_colour_bar();
    write_text_at(kFieldRow, 5, 15, " v - Variable: ");
    set_colour_normal();
    show_capability_message(" select VARIABLES ");
}

}  // namespace

int capability_variable_dialog() {
    CapabilitySample& sample = capability_sample();
    const int16_t count = session_block().variable_count;
    int16_t variable = sample.variable >= 1 && sample.variable <= count ? sample.variable : 1;
    draw_dialog();
    for (;;) {
        if (!enter_variable_number(kFieldRow, kFieldColumn, kRefusalRow, variable)) return 1;
        clear_cells(kFieldRow, kFieldColumn, 20);
        const std::string name = variable_name(variable);
        show_field_text(kFieldRow, kFieldColumn, int(name.size()), name.c_str());
        sample.variable = variable;
        int16_t status = 0, too_many = 0;
        read_capability_data(status, too_many);
        switch (status) {
        case kCapabilityRead:
            if (too_many) tell(kTooMany, int(sizeof kTooMany - 1));
            return 0;
        case kCapabilityTooFew:
            tell(kTooFew, int(sizeof kTooFew - 1));
            return 1;
        case kCapabilityNoVariability:
            tell(kNoVariability, int(sizeof kNoVariability - 1));
            return 1;
        case kCapabilityCaseBeyondLimit:
            tell(kTooManyCases, int(sizeof kTooManyCases - 1));
            return 1;
        default:
            break;  // a read error or a break: the variable again
        }
    }
}

}  // namespace process

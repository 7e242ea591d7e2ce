// The speaker: the warning tone as the terminal bell, or a line "@@ beep" in the headless
// dump. Whether a tone sounds at all (a configured length of 0) is the caller's choice.
#pragma once

namespace host {

void speaker_beep();

}  // namespace host

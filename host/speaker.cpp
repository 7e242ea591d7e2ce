// The warning tone.
#include "host/speaker.h"

#include "host/display.h"
#include "host/headless.h"
#include "host/video.h"

namespace host {

void speaker_beep() {
    if (screen_is_headless()) {
        headless_note_beep();
        return;
    }
    // With the screen as it is now, so the tone comes with what it is about.
    display_queue("\a");
    video_refresh(true);
}

}  // namespace host

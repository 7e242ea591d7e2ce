// Connects the screen layer to the layers below it: the notices, tones, waits, screen saves
// and prompts of the file and memory layer, the screen side of the number writers, the
// output device's questions and file-name entry, the dialogs' viewer and job header, the
// sheet's field editor, the value labels of number fields and the session's screen steps.
// Called where the module starts.
#pragma once

namespace modlib {

void install_screen_services();

}  // namespace modlib

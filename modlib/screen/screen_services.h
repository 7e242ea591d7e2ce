// Connects the screen layer to the layers below it: the notices and tones of the file and
// memory layer and the screen side of the number writers. Called where the module starts.
#pragma once

namespace modlib {

void install_screen_services();

}  // namespace modlib

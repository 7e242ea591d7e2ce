// The display workstation's picture as the screen layer shows it.
#pragma once

#include <cstdint>

#include "host/gfx_raster.h"
#include "host/gfx_text_layer.h"

namespace host {

// The open display's screen with the graphics cursor drawn in; nullptr when no display is
// open. `version` changes whenever the picture does.
const Raster* display_picture(uint64_t& version);
// The upright texts of that picture, as far as it still shows them; nullptr as above.
const PictureTexts* display_picture_texts();

}  // namespace host

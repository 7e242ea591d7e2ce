// Sixel graphics (libsixel) for terminals that have them, and the terminal's answer to the
// primary device attributes request (ESC [ c) that says whether it has: a terminal with
// sixel graphics names attribute 4.
#pragma once

#include <cstddef>
#include <string>

#include "host/gfx_raster.h"
#include "host/gfx_shapes.h"

namespace host {

constexpr const char* kDeviceAttributesRequest = "\x1b[c";

// Appends the raster as a sixel image (DCS ... ST) to `out`; false when libsixel fails.
bool sixel_encode(const Raster& raster, const Rgb* colours, std::string& out);

// Appends what turns the image `before` on the terminal into `after` (of the same size,
// both shown from the top left cell, whose cells are cell_width by cell_height pixels):
// for each band of cell rows that changed, the cells across it that did, as a sixel image
// at its first cell. Nothing when nothing changed; false when libsixel fails.
bool sixel_changes(const Raster& before, const Raster& after, int cell_width, int cell_height,
                   const Rgb* colours, std::string& out);

// Finds a complete answer "ESC [ ? Ps ; ... c" in `bytes`: where it starts, how long it is,
// and whether it names attribute 4. False when there is none (yet).
bool find_device_attributes(const std::string& bytes, size_t& start, size_t& length,
                            bool& sixel);

// The raster cut down to fit `width` by `height` pixels, keeping its proportions; a pixel
// whose part of the raster holds anything besides the background (the colour of most
// pixels) takes the most frequent of those colours, so that thin lines stay. The raster
// itself when it fits.
Raster fit_raster(const Raster& raster, int width, int height);

}  // namespace host

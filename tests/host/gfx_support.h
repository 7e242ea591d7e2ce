// Shared by the graphics kit's tests: opening a workstation, a PNG read back with libpng,
// and the kit's colours as a PNG shows them.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "host/gfx_kit.h"

namespace gfx_test {

struct Opened {
    int16_t rc = 0;
    int16_t handle = 0;
    host::WorkstationInfo info;
};

inline Opened open_device(const char* name) {
    Opened o;
    host::CgiOpenRequest request;
    request.device_name = name;
    o.rc = host::cgi_open_workstation(request, o.handle, o.info);
    return o;
}

struct Colour {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Colour& o) const { return r == o.r && g == o.g && b == o.b; }
};

// The kit's colours 0-15 on the screen, written out here from the kit's table.
constexpr Colour kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{170, 0, 0}, kGreen{0, 170, 0},
    kBlue{0, 0, 170}, kYellow{255, 255, 85};
// Green on paper: a darker hue that reads on white.
constexpr Colour kPaperGreen{0, 128, 0};

struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    Colour at(int x, int y) const {
        size_t i = (size_t(y) * size_t(width) + size_t(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

// Reads a PNG file as 8-bit RGB; false when libpng cannot.
inline bool read_png(const std::string& path, Image& image) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
    png.format = PNG_FORMAT_RGB;
    image.width = int(png.width);
    image.height = int(png.height);
    image.rgb.assign(PNG_IMAGE_SIZE(png), 0);
    if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) {
        png_image_free(&png);
        return false;
    }
    return true;
}

}  // namespace gfx_test

inline std::ostream& operator<<(std::ostream& out, const gfx_test::Colour& c) {
    return out << "rgb(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
}

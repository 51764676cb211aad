/*
 * Encodes the pixels with libpng's simplified API, where a single call writes the whole file and
 * returns zero on failure.
 */
#include "engine/sdl/PngWriter.h"

#include <png.h>

#include <cstring>

namespace engine {

bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgb) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGB;
    image.flags = PNG_IMAGE_FLAG_FAST;  // screenshots are taken mid-game: speed over size
    // The row stride of 0 means tightly packed rows, here width * 3 bytes each.
    const bool ok = png_image_write_to_file(&image, path.c_str(), 0, rgb, 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}

}  // namespace engine

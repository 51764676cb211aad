/*
 * Builds an RGB picture in memory and encodes it with libpng into a string. The name is hashed to
 * a seed, three bytes of the seed give the gradient's top colour, and the encoder's output is
 * appended to the result through a callback. An encoder error yields an empty string.
 */
#include "devserver/SamplePng.h"

#include <png.h>

#include <cstdint>
#include <vector>

namespace devserver {
namespace {

void append(png_structp png, png_bytep data, png_size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), length);
}

// FNV-1a: reading unsigned bytes keeps names beyond ASCII independent of the platform's char sign.
std::uint32_t seedOf(const std::string& name) {
    std::uint32_t hash = 2166136261u;
    for (const unsigned char c : name) hash = (hash ^ c) * 16777619u;
    return hash;
}

}  // namespace

std::string SamplePng(const std::string& name, int width, int height) {
    const std::uint32_t seed = seedOf(name);
    const int top[3] = {static_cast<int>(seed & 0xff), static_cast<int>((seed >> 8) & 0xff),
                        static_cast<int>((seed >> 16) & 0xff)};
    const int bottom[3] = {255 - top[0], 255 - top[1], 255 - top[2]};
    std::vector<png_byte> rows(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool stripe = ((x + y) / 24) % 2 == 0;
            png_byte* pixel = &rows[(static_cast<std::size_t>(y) * width + x) * 3];
            for (int c = 0; c < 3; ++c) {
                // With top 200, bottom 55 and height 256, row 0 gives 200 and row 255 gives 55; a
                // height of 1 divides by 1. Darker stripes turn 200 into 150.
                const int value = top[c] + (bottom[c] - top[c]) * y / (height > 1 ? height - 1 : 1);
                pixel[c] = static_cast<png_byte>(stripe ? value : value * 3 / 4);
            }
        }
    }
    std::string bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here, so the later calls need no checks of their own.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &bytes, append, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, &rows[static_cast<std::size_t>(y) * width * 3]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

}  // namespace devserver

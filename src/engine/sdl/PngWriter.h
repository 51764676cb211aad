#pragma once
// Writes an opaque picture as a PNG file.
#include <cstdint>
#include <string>

namespace engine {

// `rgb`: width * height pixels of three bytes (red, green, blue), rows top first, no padding.
bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgb);

}  // namespace engine

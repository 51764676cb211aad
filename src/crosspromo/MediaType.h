#pragma once
// The kind of a creative file: "video" and "image" in the campaign's media, anything else unknown.
#include <string_view>

enum class MediaType { media_video = 0, media_image = 1, media_unknown = 2 };

inline MediaType MediaTypeFromString(std::string_view text) {
    if (text == "video") return MediaType::media_video;
    if (text == "image") return MediaType::media_image;
    return MediaType::media_unknown;
}

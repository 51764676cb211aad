#pragma once
// UTF-8 as a save's text must hold it: no overlong forms, no surrogates, nothing beyond U+10FFFF.
#include <cstddef>
#include <string_view>

namespace SaveJson {

// The length of the well-formed sequence that starts at text[0] (a byte of 0x80 or above), or 0.
std::size_t Utf8Length(std::string_view text);
// Whether the whole text is well-formed.
bool IsUtf8(std::string_view text);

}  // namespace SaveJson

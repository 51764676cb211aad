#pragma once
// The kinds of creative the kit hands out; their names are the enumerators' names.
#include <string>
#include <string_view>

enum class CPAdFormat { square = 0, interstitial = 1, native = 2, unknown = 3 };

// "square", "interstitial" or "native"; any other text is unknown.
CPAdFormat CPAdFormatFromString(std::string_view text);
std::string CPAdFormatName(CPAdFormat format);

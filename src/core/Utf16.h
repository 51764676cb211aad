#pragma once
// UTF-8 text to and from UTF-16 little-endian bytes, the text form of the save cipher. Characters outside
// the basic plane become surrogate pairs. Malformed input (bad UTF-8, lone surrogates, an odd trailing
// byte) becomes U+FFFD rather than failing.
#include <string>
#include <string_view>

namespace Utf16 {

std::string FromUtf8(std::string_view utf8);
std::string ToUtf8(std::string_view utf16le);

}  // namespace Utf16

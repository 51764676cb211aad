#pragma once
// Standard Base64 (RFC 4648, with padding), through nettle.
#include <optional>
#include <string>

namespace Base64 {

std::string Encode(const std::string& bytes);
// nullopt when the text is not Base64.
std::optional<std::string> Decode(const std::string& text);

}  // namespace Base64

#pragma once
// A saved game as one line of text a player can carry to another device: "TW<version>:<payload>:<check>",
// the payload being the save's text compressed with zlib and written in Base64, and the check the CRC-32
// of everything before the last colon, as eight lower-case hexadecimal digits. A CRC-32 catches every
// changed byte, and the fixed form of the check catches every cut, so no damaged code passes for a game.
#include <optional>
#include <string>

namespace SaveCode {

inline constexpr int Version = 1;

std::string Encode(const std::string& saveText);

// The save's text the code holds; nullopt with the reason (for the player) when it is damaged, from a
// newer version, or inflates beyond the largest save. Blanks around the code are ignored.
std::optional<std::string> Decode(const std::string& code, std::string& problem);

}  // namespace SaveCode

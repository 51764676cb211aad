#pragma once
// A save that a single damaged byte makes unreadable as JSON: a byte that is not UTF-8, a NUL or another
// control character, a lone surrogate escape ("\ud800") or a number beyond the range of a double, anywhere
// in the file. The text is mended in a copy, so that the loader's member-by-member repairs can take the
// rest in: in strings a byte that is not UTF-8 and a lone surrogate become U+FFFD and a control character
// its escape; between values such a byte becomes blank (a space); a number beyond the range of a double becomes
// the largest double of its sign (where money stops in the game itself). Any other fault is left to the
// parser to refuse.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace SaveSalvage {

// The mended text, with one line per kind of repair and member added to repairs
// ("ABTestStoredData.NameRunningAbTest had 2 bytes that are not UTF-8, now U+FFFD"); nullopt when the
// text has none of these faults.
std::optional<std::string> Mend(std::string_view text, std::vector<std::string>& repairs);

}  // namespace SaveSalvage

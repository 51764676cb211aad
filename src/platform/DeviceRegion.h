#pragma once
// The device's two-letter region code as the system's locale gives it (LC_ALL, LC_MESSAGES or LANG,
// "de_DE.UTF-8" -> "DE"); empty when the locale names none.
#include <string>

namespace platform {

std::string RegionFromLocale();
// The region part of one locale name, upper case; empty when it has none of two letters.
std::string RegionOfLocaleName(const std::string& locale);

}  // namespace platform

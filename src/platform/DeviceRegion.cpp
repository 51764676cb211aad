/*
 * The first non-empty of three environment variables supplies the locale name, and the two letters
 * after its underscore become the region. If that name has no region the result is empty, and the
 * remaining variables are not tried.
 */
#include "platform/DeviceRegion.h"

#include <cctype>
#include <cstdlib>

namespace platform {

std::string RegionOfLocaleName(const std::string& locale) {
    const auto underscore = locale.find('_');
    if (underscore == std::string::npos || underscore + 3 > locale.size()) return "";
    std::string region = locale.substr(underscore + 1, 2);
    // The code must be followed by the end, a dot or an at sign, so "en_US.UTF-8" passes and
    // "en_USA" does not.
    const bool ends = underscore + 3 == locale.size() || locale[underscore + 3] == '.' || locale[underscore + 3] == '@';
    if (!ends) return "";
    for (char& c : region) {
        if (!std::isalpha(static_cast<unsigned char>(c))) return "";
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return region;
}

std::string RegionFromLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return RegionOfLocaleName(value);
    }
    return "";
}

}  // namespace platform

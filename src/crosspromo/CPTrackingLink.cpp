/*
 * Decides which tracking links may be used and builds the final click address. The checks work on
 * the link's text as given, and a refused link yields nullopt, which the caller has to handle.
 */
#include "crosspromo/CPTrackingLink.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace {

// Schemes ignore case, so "HTTPS" has to match "https". Without a colon the result is empty and
// matches no scheme.
std::string lowerScheme(const std::string& link) {
    auto colon = link.find(':');
    if (colon == std::string::npos) return {};
    std::string scheme = link.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme;
}

bool isWebLink(const std::string& link) {
    std::string scheme = lowerScheme(link);
    return (scheme == "http" || scheme == "https") && link.compare(scheme.size(), 3, "://") == 0 &&
           link.size() > scheme.size() + 3;
}

bool isStoreLink(const std::string& link) {
    constexpr std::array<std::string_view, 3> stores{"market", "itms-apps", "itms-appss"};
    std::string scheme = lowerScheme(link);
    return std::find(stores.begin(), stores.end(), scheme) != stores.end();
}

bool hasControlCharacters(const std::string& link) {
    // Compared as unsigned, so that bytes from 0x80 up are not negative and do not count as
    // control characters.
    return std::any_of(link.begin(), link.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

}  // namespace

std::optional<std::string> CPTrackingLink::ImpressionUrl(const std::string& link) {
    if (hasControlCharacters(link) || !isWebLink(link)) return std::nullopt;
    return link;
}

std::optional<std::string> CPTrackingLink::ClickUrl(const std::string& link, const std::string& udid) {
    if (hasControlCharacters(link) || !(isWebLink(link) || isStoreLink(link))) return std::nullopt;
    // The parameter has to go before the fragment: a link ending in "/p?a=1#top" with the id "u1"
    // ends in "/p?a=1&remote_click_id=u1#top".
    auto fragment = link.find('#');
    std::string base = link.substr(0, fragment);
    std::string tail = fragment == std::string::npos ? "" : link.substr(fragment);
    char joiner = base.find('?') == std::string::npos ? '?' : '&';
    // Calling back() needs a non-empty base, which holds because the accepted scheme stands before
    // any '#'.
    if (base.back() == '?' || base.back() == '&') joiner = '\0';
    std::string url = base;
    if (joiner) url += joiner;
    return url + "remote_click_id=" + Encode(udid) + tail;
}

std::string CPTrackingLink::Encode(const std::string& text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

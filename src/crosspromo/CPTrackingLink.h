#pragma once
// The campaign's tracking links are outside input: the kit fetches impression links and hands click
// links to the system, so only web addresses (and store addresses, for clicks) pass.
#include <optional>
#include <string>

class CPTrackingLink {
public:
    // The link when it is an http or https address; none otherwise.
    static std::optional<std::string> ImpressionUrl(const std::string& link);
    // The link with "remote_click_id=" and the encoded device id joined to its query, when it is an http,
    // https or store address; none otherwise.
    static std::optional<std::string> ClickUrl(const std::string& link, const std::string& udid);
    // Percent-encodes everything but letters, digits and "-._~".
    static std::string Encode(const std::string& text);
};

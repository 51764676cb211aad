// The translation of a campaign document into CPJSON. Every check is on the JSON token's own kind: a
// number in quotes or with a fraction is not an integer, and an integer outside an int is refused rather
// than wrapped.
#include <climits>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "crosspromo/CPJSONManager.h"
#include "crosspromo/CPKitVersion.h"
#include "crosspromo/CPLog.h"
#include "engine/JsonInput.h"

namespace {

using Json = nlohmann::json;
using Level = CPLog::LogLevel;

constexpr const char* kIncorrectFormat = "Failed to parse JSON, incorrect format";

// Null when the key is missing, and also when the value is not an object, since find then gives
// end(). The pointer leads into the parsed document and is valid only while that lives.
const Json* member(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// The parser keeps non-negative integers as unsigned and negative ones as signed, hence the two
// branches. The unsigned test has to come first because is_number_integer is true for both kinds:
// 18446744073709551615 read as a signed 64-bit value would become -1 and pass the range check. As
// it stands, 2147483647 is accepted, 2147483648 gives nullopt, and 2.0 is a float that enters
// neither branch.
std::optional<int> integerOf(const Json* value) {
    if (!value) return std::nullopt;
    if (value->is_number_unsigned()) {
        const auto n = value->get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(INT_MAX)) return static_cast<int>(n);
    } else if (value->is_number_integer()) {
        const auto n = value->get<std::int64_t>();
        if (n >= INT_MIN && n <= INT_MAX) return static_cast<int>(n);
    }
    return std::nullopt;
}

std::optional<std::string> stringOf(const Json* value) {
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

// An object whose values are all strings; otherwise why says which member is not.
std::optional<std::map<std::string, std::string>> stringsOf(const Json* value, const char* what, std::string& why) {
    // A missing member arrives as null and is refused with the same text as one of the wrong kind.
    // An empty object is accepted and gives an empty map.
    if (!value || !value->is_object()) {
        why = std::string(what) + " is not an object";
        return std::nullopt;
    }
    std::map<std::string, std::string> strings;
    for (const auto& [key, item] : value->items()) {
        if (!item.is_string()) {
            why = std::string(what) + " \"" + key + "\" is not a string";
            return std::nullopt;
        }
        strings[key] = item.get<std::string>();
    }
    return strings;
}

std::optional<std::map<std::string, CPJSONAdPlacement>> placementsOf(const Json* value, std::string& why) {
    if (!value || !value->is_object()) {
        why = "placement is not an object";
        return std::nullopt;
    }
    std::map<std::string, CPJSONAdPlacement> placements;
    for (const auto& [name, links] : value->items()) {
        // Every member of a placement has to be a string, even one that is not used here; a single
        // number among them refuses all placements. A missing link is no error and stays empty.
        const auto strings = stringsOf(&links, "placement member", why);
        if (!strings) return std::nullopt;
        CPJSONAdPlacement placement;
        if (auto it = strings->find(CPJSONManager::ImpressionLink); it != strings->end()) {
            placement.Impression_Link = it->second;
        }
        if (auto it = strings->find(CPJSONManager::ClickLink); it != strings->end()) placement.Click_Link = it->second;
        placements[name] = std::move(placement);
    }
    return placements;
}

std::optional<CPJSONAd> translateAd(const Json& source) {
    const auto id = integerOf(member(source, CPJSONManager::Id));
    const auto storeId = stringOf(member(source, CPJSONManager::StoreId));
    const auto minVersion = integerOf(member(source, CPJSONManager::MinimumVersion));
    const auto format = stringOf(member(source, CPJSONManager::Format));
    const auto capping = integerOf(member(source, CPJSONManager::CappingLimit));
    const auto priority = integerOf(member(source, CPJSONManager::Priority));
    // Filled only by the two map readers. A wrong integer or text in the ad leaves it empty and
    // shows only in the general error line below.
    std::string why;
    auto media = stringsOf(member(source, CPJSONManager::Media), "media", why);
    // Placements are read only once media has passed, so that why still names the problem in media
    // when both are wrong.
    auto placements = media ? placementsOf(member(source, CPJSONManager::Placements), why) : std::nullopt;
    if (!why.empty()) CPLog::Log("Exception " + why, Level::DEBUG);
    if (!id || !storeId || !minVersion || !format || !capping || !priority || !media || !placements) {
        CPLog::LogError("Mismatched type in ad source attributes");
        return std::nullopt;
    }
    CPJSONAd ad;
    ad.Id = *id;
    ad.StoreId = *storeId;
    ad.Placements = std::move(*placements);
    ad.Min_Version = *minVersion;
    ad.Format = *format;
    ad.Capping_Limit = *capping;
    ad.Priority = *priority;
    ad.Media = std::move(*media);
    return ad;
}

std::optional<CPJSON> translateCampaign(const Json& results) {
    const auto cappingDuration = integerOf(member(results, CPJSONManager::CappingDuration));
    const auto cacheDuration = integerOf(member(results, CPJSONManager::CacheDuration));
    const auto minVersion = integerOf(member(results, CPJSONManager::MinimumVersion));
    const Json* ads = member(results, CPJSONManager::Ads);
    // The null test on ads has to precede is_array. An empty array passes and gives a campaign
    // without ads.
    if (!cappingDuration || !cacheDuration || !minVersion || !ads || !ads->is_array()) {
        CPLog::LogError("Mismatched type in campaign attributes");
        return std::nullopt;
    }
    CPJSON campaign;
    campaign.Capping_Duration = *cappingDuration;
    campaign.Cache_Duration = *cacheDuration;
    campaign.Min_Version = *minVersion;
    for (const Json& source : *ads) {
        // An ad for a newer kit is left out; the rest of the campaign stays usable.
        const auto adVersion =
            source.is_object() ? integerOf(member(source, CPJSONManager::MinimumVersion)) : std::nullopt;
        // With a kit version of 2, an ad asking for 2 is translated and one asking for 3 is
        // skipped before its other members are looked at. An entry that is not an object, or has
        // no integer version, is skipped in the same way.
        if (!adVersion || *adVersion > CPKitVersion) continue;
        auto ad = translateAd(source);
        // An ad meant for this kit has to be whole: one wrong member refuses the entire campaign,
        // not just that ad.
        if (!ad) return std::nullopt;
        campaign.Ads.push_back(std::move(*ad));
    }
    return campaign;
}

}  // namespace

std::optional<CPJSON> CPJSONManager::TranslateJSON(std::string_view text) {
    std::string why;
    const auto root = engine::ParseJson(text, why);
    // Points into root, so root has to stay alive until translateCampaign has copied what it
    // needs.
    const Json* results = root && root->is_object() ? member(*root, Results) : nullptr;
    const auto version = results && results->is_object() && !results->empty()
                             ? integerOf(member(*results, MinimumVersion))
                             : std::nullopt;
    // The version is judged before the other members are read, so a campaign for a newer kit is
    // refused whatever its layout. A document that could not be parsed, or whose results are
    // missing or empty, has no version and ends here too.
    if (!version || *version > CPKitVersion) {
        CPLog::LogError(kIncorrectFormat);
        return std::nullopt;
    }
    CPLog::Log("JSON Minimum version matched for : " + std::to_string(*version) + " parsing json now.", Level::INFO);
    auto campaign = translateCampaign(*results);
    if (!campaign) CPLog::LogError(kIncorrectFormat);
    return campaign;
}

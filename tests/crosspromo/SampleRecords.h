/*
 * Builds a list of named CPSaveData samples for tests and prints them readably when a comparison
 * fails. The four filled samples start from the one-ad record, and three of them then overwrite
 * some members, so a change to that base record reaches them wherever they do not override it. The
 * list is built anew on each call and returned by value, so a test may alter its copy. GoogleTest
 * finds the PrintTo overloads by argument-dependent lookup, so each has to stay in the namespace
 * of the type it prints.
 */
#pragma once
// Contents of the kit's saved record that the tests write and read on both sides.
#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "crosspromo/CPSaveData.h"

// What a failed comparison shows: the members, long texts cut.
inline void PrintTo(const CPSaveData& data, std::ostream* out) {
    // The cut is at 60 bytes, not characters, and leaves no mark: the text of 200000 bytes prints
    // as 60 bytes in quotes, and an empty text as a bare pair of quotes.
    const auto text = [](const std::string& value) { return '"' + value.substr(0, 60) + '"'; };
    *out << "{AdsDisplayNumbers:";
    for (const auto& [id, count] : data.AdsDisplayNumbers) *out << ' ' << id << '=' << count;
    *out << ", AdsFirstDisplayCycle:";
    for (const auto& [id, date] : data.AdsFirstDisplayCycle) *out << ' ' << id << '=' << text(date);
    *out << ", AssetLastModified:";
    for (const auto& [key, date] : data.AssetLastModified) *out << ' ' << text(key) << '=' << text(date);
    *out << ", LastJSON: " << text(data.LastJSON) << ", LastJSONSavedDate: " << text(data.LastJSONSavedDate)
         << ", JSONAppId: " << data.JSONAppId << ", JSONEnvironment: " << text(data.JSONEnvironment)
         << ", SelectedAdsForFormat:";
    for (const auto& [format, id] : data.SelectedAdsForFormat) *out << ' ' << text(format) << '=' << id;
    *out << ", UDID: " << text(data.UDID) << '}';
}

namespace tw::test {

struct SampleRecord {
    std::string Name;
    CPSaveData Data;
};
// Prints the name alone, so that a failure tells which sample it was without listing the contents.
inline void PrintTo(const SampleRecord& record, std::ostream* out) { *out << record.Name; }

inline CPSaveData OneAdRecord() {
    CPSaveData data;
    // Id 41 links the display count, the first display date and the selected square ad. Keep the
    // three in step when changing it.
    data.AdsDisplayNumbers = {{41, 2}};
    data.AdsFirstDisplayCycle = {{41, "2024/03/01 10:15:00"}};
    data.AssetLastModified = {{"date_/data/.CPAssets/video.mp4", "Wed, 21 Oct 2015 07:28:00 GMT"}};
    data.LastJSON = R"({"results":{"version_min":1,"capping_duration":24,"cache_duration":24,"ads":[]}})";
    data.LastJSONSavedDate = "2024/03/01 09:00:00";
    data.JSONAppId = 7;
    data.JSONEnvironment = "PROD";
    data.SelectedAdsForFormat = {{"square", 41}};
    data.UDID = "cp0123456789abcdef0123456789abcdef";
    return data;
}

inline std::vector<SampleRecord> SampleRecords() {
    std::vector<SampleRecord> records;
    records.push_back({"Empty", {}});
    records.push_back({"OneAd", OneAdRecord()});

    CPSaveData several = OneAdRecord();
    // Ids and counts are plain signed ints here: zero, a negative id and both ends of the int
    // range have to survive the round trip.
    several.AdsDisplayNumbers = {{41, 2}, {0, 0}, {-3, 5}, {INT_MAX, INT_MIN}};
    // Has the same four ids as the counts above. The date of ad 41 is repeated in
    // LastJSONSavedDate below, and ids 0 and -3 share one date. INT_MAX covers a key that is
    // present with an empty text.
    several.AdsFirstDisplayCycle = {
        {41, "2024/03/01 10:15:00"}, {0, "0001/01/01 00:00:00"}, {-3, "0001/01/01 00:00:00"}, {INT_MAX, ""}};
    several.AssetLastModified = {{"date_/a/video.mp4", "Wed, 21 Oct 2015 07:28:00 GMT"},
                                 {"date_/a/image.png", "Thu, 22 Oct 2015 08:00:00 GMT"}};
    several.SelectedAdsForFormat = {{"square", 41}, {"interstitial", -3}, {"native", 0}};
    // Equal texts, which .NET writes once and then refers to.
    several.LastJSONSavedDate = "2024/03/01 10:15:00";
    several.JSONAppId = INT_MIN;
    several.JSONEnvironment = "PREPROD";
    records.push_back({"SeveralAds", several});

    // Lengths around the 7-bit steps of the length prefix (127/128 bytes, 16383/16384) and beyond.
    CPSaveData longStrings = OneAdRecord();
    // 200000 lies between 16384 and 2097151, so its length prefix takes three bytes.
    longStrings.LastJSON = std::string(200000, 'j');
    // 127 is the largest length that fits one prefix byte; the 128 of UDID is the first that needs
    // two.
    longStrings.LastJSONSavedDate = std::string(127, 'd');
    longStrings.UDID = std::string(128, 'u');
    // The key has the largest length for a two-byte prefix, the value the first one that needs
    // three.
    longStrings.AssetLastModified = {{std::string(16383, 'k'), std::string(16384, 'v')}};
    records.push_back({"LongStrings", longStrings});

    CPSaveData unicode = OneAdRecord();
    // The emoji takes four bytes in UTF-8 and two code units in UTF-16, so a length counted in
    // characters on one side and in bytes on the other would not match.
    unicode.LastJSON = R"({"title":"Ünïcødé, 漢字 and 😀 outside the basic plane"})";
    unicode.AssetLastModified = {{"date_/données/vidéo_😀.mp4", "Mi, 21 Okt 2015 07:28:00 GMT"}};
    unicode.SelectedAdsForFormat = {{"квадрат", 41}};
    unicode.UDID = "设备";
    records.push_back({"Unicode", unicode});
    return records;
}

}  // namespace tw::test

#pragma once
// The cross-promotion kit's saved record, as the kit fills it and reads it back. The maps keep their
// entries in the order they were added, as the record lists them; a key given twice is saved once, with
// the later value (CPSaveSystem logs a warning).
#include <string>
#include <utility>
#include <vector>

struct CPSaveData {
    std::vector<std::pair<int, int>> AdsDisplayNumbers;                  // ad id -> displays in the capping cycle
    std::vector<std::pair<int, std::string>> AdsFirstDisplayCycle;       // ad id -> date of the cycle's first display
    std::vector<std::pair<std::string, std::string>> AssetLastModified;  // "date_" + file path -> Last-Modified
    std::string LastJSON;
    std::string LastJSONSavedDate;
    int JSONAppId = 0;
    std::string JSONEnvironment;                                    // "PROD" or "PREPROD"
    std::vector<std::pair<std::string, int>> SelectedAdsForFormat;  // format name -> selected ad id
    std::string UDID;

    bool operator==(const CPSaveData&) const = default;
};

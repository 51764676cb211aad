#pragma once
// The cross-promotion kit's saved record, "CPData.save" in the kit's cache folder: read once when the kit
// starts, written when the app is paused. A record that cannot be read is kept aside byte for byte as
// "CPData.save.corrupt" and the kit starts without saved data.
#include <filesystem>
#include <optional>

#include "crosspromo/CPSaveData.h"

class CPSaveSystem {
public:
    static constexpr const char* FileName = "CPData.save";

    // The data folder's "/.CPAssets/", where the creatives are cached beside the record.
    static std::filesystem::path CPCachePath();
    // The cache folder, created (and logged) when it is missing.
    static std::filesystem::path CacheDirectory();

    // The record read at the start; none when there was no usable one.
    static const std::optional<CPSaveData>& savedData();

    // Reads the record into savedData. Also clears what writes of killed runs left in the cache folder.
    static void LoadCPData();
    // Replaces the record with data, crash-safe. False (logged) when it could not be written.
    static bool SaveCPData(const CPSaveData& data);
};

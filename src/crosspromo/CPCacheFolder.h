#pragma once
// The kit's folder in the app's data folder, ".CPAssets": the creative files and the kit's saved record.
#include <filesystem>

class CPCacheFolder {
public:
    // The kit's saved record; a creative never takes its name.
    static constexpr const char* SaveFileName = "CPData.save";

    // The folder, created (and logged) when it is missing.
    static std::filesystem::path Path();
};

// The cross-promotion campaign, as the server sends it or the kit's record keeps it: whatever it holds,
// its translation either refuses it or gives ads a kit of this version may use, and the cache file of
// every creative it names lies inside the kit's cache folder.
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "crosspromo/CPCacheFolder.h"
#include "crosspromo/CPFileManager.h"
#include "crosspromo/CPJSONManager.h"
#include "crosspromo/CPKitVersion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    fuzz::QuietLog();
    fuzz::DataFolder();
    const auto campaign = CPJSONManager::TranslateJSON(fuzz::Text(bytes, size));
    if (!campaign) return 0;
    fuzz::Require(campaign->Min_Version <= CPKitVersion);
    const std::filesystem::path cache = CPCacheFolder::Path();
    for (const CPJSONAd& ad : campaign->Ads) {
        fuzz::Require(ad.Min_Version <= CPKitVersion);
        const auto url = ad.Media.find("asset_url");
        if (url == ad.Media.end()) continue;
        const std::string path = CPFileManager::FilePathFromUrl(url->second);
        if (path.empty()) continue;
        const std::filesystem::path file(path);
        fuzz::Require(file.parent_path() == cache);
        const std::string name = file.filename().string();
        fuzz::Require(name != "." && name != ".." && name != CPCacheFolder::SaveFileName && name.size() <= 117);
    }
    return 0;
}

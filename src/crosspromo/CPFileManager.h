#pragma once
// The creative files of the selected ads, cached in the kit's folder (CPCacheFolder) and revalidated
// with the server at each start by conditional GETs. AssetsTimeStamp keeps, for each cached file, the
// "Last-Modified" date of its last full download under "date_" + the file's path; the kit saves it in
// its record and hands it back at the next start (LoadSavedData).
//
// File names come from server URLs, so they are made safe here: only letters, digits, '.', '-' and '_'
// of the URL's last path segment, at most 100 characters, behind a hash of the whole URL, so that a name
// never leaves the folder, never takes the saved record's name and two creatives never share a file.
// Each file is downloaded beside its place and renamed over it once whole, and its date is stored only
// then. A failed download is retried after growing waits in game time, without end while the kit lives.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "crosspromo/CPJSON.h"
#include "crosspromo/MediaType.h"
#include "engine/Component.h"
#include "engine/ui/Sprite.h"

class CPFileManager : public engine::Component {
public:
    using DownloadDelegate = std::function<void(const std::string& path)>;
    using TimeStamps = std::map<std::string, std::string>;

    struct AssetInfos {
        std::string AssetUrl;
        MediaType Type = MediaType::media_unknown;
        int Attempts = 0;
        std::string LastDownload;  // the "If-Modified-Since" value; empty sends none
        DownloadDelegate Callback;
    };

    // A square video is a few megabytes; the waits between retries grow by 2 seconds up to the cap.
    struct DownloadLimits {
        double connectTimeoutSeconds = 10;
        double totalTimeoutSeconds = 120;
        std::size_t maxBodyBytes = 32 << 20;
        double maxRetryWaitSeconds = 60;
    };

    const TimeStamps& AssetsTimeStamp() const { return _assetsTimeStamp; }
    void RefreshTimeStamps(TimeStamps timeStamps) { _assetsTimeStamp = std::move(timeStamps); }
    // The saved record's dates (null without a record). Also clears what interrupted downloads left.
    void LoadSavedData(const TimeStamps* saved);
    const DownloadLimits& Limits() const { return _limits; }
    void SetDownloadLimits(const DownloadLimits& limits) { _limits = limits; }

    // Downloads (or revalidates) the creative at url and calls callback with its path once the file is
    // in place. A URL that names no file is refused (logged) and the callback never runs.
    void LoadAsset(const std::string& url, MediaType type, DownloadDelegate callback);

    // After a campaign has loaded: removes the cached files that none of its ads uses (never the saved
    // record, nor a download still being written) and the dates of files that are not there.
    void RemoveUnusedFiles(const CPJSON& campaign);

    static bool CheckFile(const std::string& path);
    // The cached picture as a new texture; null when the file is missing (a warning) or does not decode.
    static std::shared_ptr<engine::Sprite> LoadImage(const std::string& path);
    // Replaces the whole file at once (logged).
    static bool CacheData(const std::string& path, const std::string& bytes);
    // The creative's file in the cache folder; empty when the URL names no file.
    static std::string FilePathFromUrl(const std::string& url);
    static std::string TimeStampKey(const std::string& path) { return "date_" + path; }

private:
    engine::Routine toLoadAsset(AssetInfos infos, std::string path);
    double RetryWait(int attempts) const;

    TimeStamps _assetsTimeStamp;
    DownloadLimits _limits;
    unsigned _downloadsStarted = 0;  // gives each download a temporary file of its own
};

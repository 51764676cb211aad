/*
 * Downloads creatives into the cache folder, asks the server on later loads whether they changed,
 * and deletes those the campaign no longer uses. LoadAsset derives the file's path from the URL
 * and starts a routine that retries until the file is in place or the server answers 304, then
 * hands the path to the callback. The routine keeps the server's Last-Modified date in
 * _assetsTimeStamp, and a later LoadAsset sends it back as If-Modified-Since. LoadSavedData
 * replaces that map, so it belongs before the first LoadAsset.
 */
#include "crosspromo/CPFileManager.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <set>

#include "crosspromo/CPCacheFolder.h"
#include "crosspromo/CPDateHandler.h"
#include "crosspromo/CPLog.h"
#include "engine/DataFolder.h"
#include "engine/Http.h"
#include "engine/video/ImageFile.h"

namespace {

using Level = CPLog::LogLevel;

// Limits the part taken from the URL; FilePathFromUrl puts 16 hash digits and a hyphen before it,
// so a full name has at most 117 characters.
constexpr std::size_t kMaxNameLength = 100;
constexpr std::size_t kMaxExtensionLength = 10;

// FNV-1a: the same URL gives the same name on every machine and in every run.
std::string hashOf(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    // Read as unsigned char: a negative char would spread its sign into the upper bits and give
    // another hash on platforms where char is signed.
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

// The last segment of the URL's path, without query or fragment; empty when there is no path.
std::string lastSegment(const std::string& url) {
    const auto scheme = url.find("://");
    if (scheme == std::string::npos) return {};
    const auto pathStart = url.find('/', scheme + 3);
    if (pathStart == std::string::npos) return {};
    // The path "/a/b.mp4?v=2" gives "b.mp4", and one ending in a slash gives an empty segment,
    // which LoadAsset refuses.
    std::string path = url.substr(pathStart, url.find_first_of("?#", pathStart) - pathStart);
    return path.substr(path.rfind('/') + 1);
}

// Different segments can become alike here, "a b" and "a_b" for instance; the URL's hash in
// FilePathFromUrl keeps their files apart.
std::string safeName(const std::string& segment) {
    std::string name;
    for (const char c : segment) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
                           c == '-' || c == '_';
        name += plain ? c : '_';
    }
    if (name.find_first_not_of('.') == std::string::npos) return {};  // "", "." and ".." name no file
    // Shortens before the extension so that it survives: 120 characters ending in ".mp4" become
    // the first 96 plus ".mp4". An ending of more than ten characters, dot included, counts as no
    // extension.
    if (name.size() > kMaxNameLength) {
        const auto dot = name.rfind('.');
        const std::string extension =
            dot != std::string::npos && name.size() - dot <= kMaxExtensionLength ? name.substr(dot) : std::string();
        name = name.substr(0, kMaxNameLength - extension.size()) + extension;
    }
    return name;
}

// "<name>.tmp<pid>", the temporary of a write (DataFolder): its writer may still rename it.
bool isTemporary(const std::string& name) {
    const auto mark = name.rfind(".tmp");
    // The size test is needed because all_of holds for an empty range: "a.tmp" is no temporary,
    // "a.tmp42" is one.
    return mark != std::string::npos && mark + 4 < name.size() &&
           std::all_of(name.begin() + static_cast<long>(mark) + 4, name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

void logCaching(const std::string& path) {
    if (CPFileManager::CheckFile(path)) {
        CPLog::Log("Replacing already cached file " + path, Level::INFO);
    } else {
        CPLog::Log("Caching file " + path, Level::INFO);
    }
}

}  // namespace

void CPFileManager::LoadSavedData(const TimeStamps* saved) {
    _assetsTimeStamp = saved ? *saved : TimeStamps{};
    engine::DataFolder::RemoveStaleTemporaries(CPCacheFolder::Path());
}

bool CPFileManager::CheckFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

std::shared_ptr<engine::Sprite> CPFileManager::LoadImage(const std::string& path) {
    if (!CheckFile(path)) {
        CPLog::LogWarning("Inexistant file " + path + ". Unable to LoadImage");
        return nullptr;
    }
    auto picture = engine::ImageFile::Load(path);
    if (picture) CPLog::Log("Load Image with file " + path, CPLog::LogLevel::INFO);
    return picture;
}

bool CPFileManager::CacheData(const std::string& path, const std::string& bytes) {
    logCaching(path);
    return engine::DataFolder::WriteTextAtomic(path, bytes);
}

std::string CPFileManager::FilePathFromUrl(const std::string& url) {
    const std::string name = safeName(lastSegment(url));
    if (name.empty()) return {};
    // The hash covers the whole URL, so a changed query leads to a new file even when the last
    // segment stays the same.
    return (CPCacheFolder::Path() / (hashOf(url) + "-" + name)).string();
}

void CPFileManager::LoadAsset(const std::string& url, MediaType type, DownloadDelegate callback) {
    std::string path = FilePathFromUrl(url);
    if (path.empty()) {
        CPLog::LogError("Unable to cache the creative " + url + " : its address names no file");
        return;
    }
    AssetInfos infos{url, type, 0, {}, std::move(callback)};
    // Revalidation only makes sense for a file we still have, and only with a date the server sent.
    const auto stored = _assetsTimeStamp.find(TimeStampKey(path));
    if (stored != _assetsTimeStamp.end() && CheckFile(path)) {
        if (const auto date = CPDateHandler::DateFromHttpDate(stored->second)) {
            infos.LastDownload = CPDateHandler::HttpDate(*date);
        }
    }
    StartRoutine("toLoadAsset", toLoadAsset(std::move(infos), std::move(path)));
}

double CPFileManager::RetryWait(int attempts) const { return std::min(2.0 * attempts, _limits.maxRetryWaitSeconds); }

engine::Routine CPFileManager::toLoadAsset(AssetInfos infos, std::string path) {
    // The running number gives each download its own temporary, so two for the same URL do not
    // write into one file. Retries of one download reuse it.
    const std::filesystem::path temporary =
        engine::DataFolder::TemporaryFor(path + "." + std::to_string(++_downloadsStarted));
    for (;;) {
        engine::HttpRequestOptions options;
        if (!infos.LastDownload.empty()) options.headers = {{"If-Modified-Since", infos.LastDownload}};
        options.maxRedirects = 1;
        options.connectTimeoutSeconds = _limits.connectTimeoutSeconds;
        options.totalTimeoutSeconds = _limits.totalTimeoutSeconds;
        options.maxBodyBytes = _limits.maxBodyBytes;
        options.bodyFile = temporary;
        auto request = engine::Http::Get(infos.AssetUrl, options);
        co_await engine::WaitForHttp(request);
        const engine::HttpResponse& response = request->Response();

        // A 304 brings no new content, so nothing is moved and the stored date still describes the
        // file at path.
        if (response.transportOk && response.status == 304) {
            CPLog::Log("File " + path + " didn't change, we'll use the cached one", Level::INFO);
            break;
        }
        if (response.Succeeded()) {
            logCaching(path);
            // The file at path is replaced only after a complete download; a failed move falls
            // through to the retry.
            if (engine::DataFolder::MoveIntoPlace(temporary, path)) {
                // The date describes the file now in place; without one the next start downloads in full.
                const auto lastModified = response.Header("Last-Modified");
                const auto date = lastModified ? CPDateHandler::DateFromHttpDate(*lastModified) : std::nullopt;
                if (date) {
                    _assetsTimeStamp[TimeStampKey(path)] = CPDateHandler::HttpDate(*date);
                } else {
                    _assetsTimeStamp.erase(TimeStampKey(path));
                }
                break;
            }
        }
        // Attempts does not yet include this failure, hence the plus one: without it the first
        // retry would wait zero seconds. With a limit of 5 the waits are 2, 4, 5, 5.
        const double wait = RetryWait(infos.Attempts + 1);
        CPLog::Log("Download of " + infos.AssetUrl + " failed : " +
                       (response.Succeeded() ? "the file could not be put in place" : response.ErrorText()),
                   Level::DEBUG);
        CPLog::LogWarning("Download request failed, will try again in " + std::to_string(static_cast<int>(wait)) +
                          " seconds");
        ++infos.Attempts;
        co_await engine::WaitForSeconds(wait);
    }
    // Reached after a 304 as well as after a new download, so the callback cannot tell which it
    // was.
    if (infos.Callback) infos.Callback(path);
}

void CPFileManager::RemoveUnusedFiles(const CPJSON& campaign) {
    // Built with FilePathFromUrl, as in LoadAsset; paths derived in another way would not match
    // and files in use would be deleted.
    std::set<std::string> used;
    for (const CPJSONAd& ad : campaign.Ads) {
        if (auto url = ad.Media.find("asset_url"); url != ad.Media.end()) used.insert(FilePathFromUrl(url->second));
    }
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(CPCacheFolder::Path(), ec)) {
        const std::string name = entry.path().filename().string();
        std::error_code fileError;
        // Creative names start with hash digits, so the prefix test spares the saved record and
        // names that extend it without holding on to a creative.
        if (!entry.is_regular_file(fileError) || name.starts_with(CPCacheFolder::SaveFileName) || isTemporary(name) ||
            used.count(entry.path().string())) {
            continue;
        }
        if (std::filesystem::remove(entry.path(), fileError)) {
            CPLog::Log("Removed the unused cached file " + entry.path().string(), Level::INFO);
        }
    }
    // Runs after the deletions so that the dates of files just removed go too. substr(5) skips
    // "date_" and leaves the file's path.
    std::erase_if(_assetsTimeStamp, [](const auto& entry) {
        const std::string& key = entry.first;
        return !key.starts_with("date_") || !CheckFile(key.substr(5));
    });
}

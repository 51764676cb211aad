/*
 * Creates the folder on demand at each call; when that fails, the error is logged and the path is
 * returned all the same, so callers must handle failing file operations.
 */
#include "crosspromo/CPCacheFolder.h"

#include "crosspromo/CPLog.h"
#include "engine/DataFolder.h"

std::filesystem::path CPCacheFolder::Path() {
    const std::filesystem::path folder = engine::DataFolder::Path() / ".CPAssets";
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        CPLog::Log("Cache directory does not exists, Creating it", CPLog::LogLevel::ALL);
        std::filesystem::create_directories(folder, ec);
        if (ec) CPLog::LogError("Unable to create the cache directory " + folder.string() + " : " + ec.message());
    }
    return folder;
}

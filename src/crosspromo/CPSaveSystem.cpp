/*
 * Reads and writes the kit's record as a single file and holds the last one read for the whole
 * process. LoadCPData replaces that copy, while SaveCPData writes only the file, so savedData
 * keeps giving what was read until the next load. Problems are written straight to the engine's
 * log, where the kit's own log level does not silence them.
 */
#include "crosspromo/CPSaveSystem.h"

#include <system_error>

#include "crosspromo/NrbfSaveData.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Static.h"

namespace {

std::optional<CPSaveData>& saved() {
    static engine::Static<std::optional<CPSaveData>> data(engine::StaticScope::Process, "CPSaveSystem savedData");
    return *data;
}

std::filesystem::path recordFile() { return CPSaveSystem::CacheDirectory() / CPSaveSystem::FileName; }

// Moved, not copied: the next save then cannot overwrite what could not be read.
void keepAside(const std::filesystem::path& file, const std::string& problem) {
    auto corrupt = file;
    corrupt += ".corrupt";
    std::error_code ec;
    // An earlier file of that name is replaced, so only the latest unreadable record is kept.
    std::filesystem::rename(file, corrupt, ec);
    engine::Log::Error("CPLog : Saved data " + file.string() + " cannot be read (" + problem + ")" +
                       (ec ? "; it could not be kept aside: " + ec.message() : "; kept as " + corrupt.string()));
}

}  // namespace

std::filesystem::path CPSaveSystem::CPCachePath() { return engine::DataFolder::Path() / ".CPAssets"; }

std::filesystem::path CPSaveSystem::CacheDirectory() {
    const auto folder = CPCachePath();
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        engine::Log::Info("CPLog : Cache directory does not exists, Creating it");
        std::filesystem::create_directories(folder, ec);
        if (ec)
            engine::Log::Error("CPLog : Cache directory " + folder.string() + " cannot be created: " + ec.message());
    }
    // Returned even when it could not be created; the caller's own file access then fails.
    return folder;
}

const std::optional<CPSaveData>& CPSaveSystem::savedData() { return saved(); }

void CPSaveSystem::LoadCPData() {
    // Emptied first, so that each early return below leaves no record from a previous load.
    saved().reset();
    const auto file = recordFile();
    engine::DataFolder::RemoveStaleTemporaries(file.parent_path());
    std::error_code ec;
    // The link itself is examined, not its target, so a link that leads nowhere goes on to the
    // read and is not taken for a first start.
    if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) {
        engine::Log::Info("CPLog : There is no file data yet");
        return;
    }
    const auto bytes = engine::DataFolder::ReadText(file);
    if (!bytes) {
        engine::Log::Error("CPLog : Saved data " + file.string() + " cannot be read");
        return;
    }
    if (bytes->empty()) return;
    std::string problem;
    saved() = NrbfSaveData::Decode(*bytes, problem);
    if (!saved()) keepAside(file, problem);
}

bool CPSaveSystem::SaveCPData(const CPSaveData& data) {
    return engine::DataFolder::WriteTextAtomic(recordFile(), NrbfSaveData::Encode(data));
}

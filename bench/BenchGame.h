#pragma once
// What the benchmarks share: an empty data folder of their own, a save with stages at their top level,
// and a game booted into its scene from a fresh process state.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "ads/SDKs.h"
#include "content/Scenes.h"
#include "core/GDAnts.h"
#include "core/QuillonRandom.h"
#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "engine/World.h"
#include "engine/headless/HeadlessBackend.h"

namespace bench {

constexpr int kTopLevel = 30;  // 15 ants

// An empty data folder of its own for as long as it lives.
class DataFolder {
public:
    DataFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tw-bench-XXXXXX").string();
        _path = ::mkdtemp(pattern.data());
        engine::DataFolder::Override(_path);
        engine::Settings::Unload();
    }
    ~DataFolder() {
        engine::Settings::Unload();
        engine::DataFolder::ClearOverride();
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

private:
    std::filesystem::path _path;
};

// A fresh save whose first `stages` stages stand at their top level.
inline void FreshSaveWithStagesAtTop(int stages) {
    GDAnts::SetData(GDContainer{});
    auto& info = GDAnts::Data().GameInfo;
    for (int stage = 0; stage < stages; ++stage) {
        while (info.GetLevel(stage) < kTopLevel) info.SetNextLevel(stage);
    }
}

// A fresh process state, an empty data folder, and a game whose first `openStages` stages stand at
// their top level, booted into the game scene.
class BootedGame {
public:
    explicit BootedGame(int openStages) {
        engine::World::Get().Reset();
        SDKs::Destroy();
        engine::Device::SetProfile({});
        engine::Resources::SetFolder(TW_ASSETS_DIR);
        engine::Log::SetConsoleLevel(engine::LogLevel::Warning);  // the boot's lines would bury the figures
        QuillonUtils::Random::Seed(1);
        FreshSaveWithStagesAtTop(openStages);
        content::RegisterScenes();
        engine::SceneManager::LoadSceneNow(content::BootSceneIndex);
        engine::HeadlessBackend::StepUntil([] { return Running(); }, 10);
    }
    ~BootedGame() {
        engine::World::Get().Reset();
        SDKs::Destroy();
        GDAnts::SetData(GDContainer{});
    }
    BootedGame(const BootedGame&) = delete;
    BootedGame& operator=(const BootedGame&) = delete;

    static bool Running() { return engine::SceneManager::ActiveSceneIndex() == content::GameSceneIndex; }

private:
    DataFolder _folder;
};

}  // namespace bench

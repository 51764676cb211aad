// What a game with the engaged bot costs: a game hour from a fresh game, and ten game minutes over thirty
// open stages at their top level, where nothing is left to buy and the bot mostly hurries stages (each
// hurry asks which of the thirty stages a tap would reach). Seeded: every run plays the same stretch.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "ads/SDKs.h"
#include "autoplay/Autoplay.h"
#include "autoplay/Policy.h"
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

namespace {

constexpr int kTopLevel = 30;

// A fresh process state in an empty data folder, the engaged bot in the game scene, and the first
// `openStages` stages at their top level.
class BotGame {
public:
    explicit BotGame(int openStages) {
        std::string pattern = (std::filesystem::temp_directory_path() / "tw-bench-XXXXXX").string();
        _path = ::mkdtemp(pattern.data());
        engine::DataFolder::Override(_path);
        engine::Settings::Unload();
        engine::World::Get().Reset();
        SDKs::Destroy();
        engine::Device::SetProfile({});
        engine::Resources::SetFolder(TW_ASSETS_DIR);
        engine::Log::SetConsoleLevel(engine::LogLevel::Warning);
        QuillonUtils::Random::Seed(1);
        autoplay::Requested().policy = autoplay::PolicyNamed("engaged");

        GDAnts::SetData(GDContainer{});
        auto& info = GDAnts::Data().GameInfo;
        for (int stage = 0; stage < openStages; ++stage) {
            while (info.GetLevel(stage) < kTopLevel) info.SetNextLevel(stage);
        }
        content::RegisterScenes();
        engine::SceneManager::LoadSceneNow(content::BootSceneIndex);
        engine::HeadlessBackend::StepUntil(
            [] { return engine::SceneManager::ActiveSceneIndex() == content::GameSceneIndex; }, 10);
    }
    ~BotGame() {
        engine::World::Get().Reset();
        SDKs::Destroy();
        GDAnts::SetData(GDContainer{});
        autoplay::Requested() = {};
        engine::Settings::Unload();
        engine::DataFolder::ClearOverride();
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    BotGame(const BotGame&) = delete;
    BotGame& operator=(const BotGame&) = delete;

    static bool Running() { return engine::SceneManager::ActiveSceneIndex() == content::GameSceneIndex; }

private:
    std::filesystem::path _path;
};

// Real seconds per game hour over `gameSeconds` of play, boot left out.
void play(benchmark::State& state, int openStages, double gameSeconds) {
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<BotGame> game(std::in_place, openStages);
        if (!BotGame::Running()) {
            state.SkipWithError("the game scene did not start");
            return;
        }
        state.ResumeTiming();
        engine::HeadlessBackend::RunFor(gameSeconds);
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
    }
    state.counters["s_per_game_hour"] = benchmark::Counter(gameSeconds / 3600 * static_cast<double>(state.iterations()),
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_EngagedBotGameHour(benchmark::State& state) { play(state, 1, 3600); }
void BM_ThirtyStagesTenMinutesEngaged(benchmark::State& state) { play(state, 30, 600); }

BENCHMARK(BM_EngagedBotGameHour)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_ThirtyStagesTenMinutesEngaged)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace

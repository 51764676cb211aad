// What a game with the engaged bot costs: a game hour from a fresh game, and ten game minutes over thirty
// open stages at their top level, where nothing is left to buy and the bot mostly hurries stages (each
// hurry asks which of the thirty stages a tap would reach). Seeded: every run plays the same stretch.
// Then the two walks over the interface tree it leans on, in that thirty-stage scene: a window's draw
// list, and the pointer hits of a hurry (one at the centre of each stage).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ads/SDKs.h"
#include "autoplay/Autoplay.h"
#include "autoplay/Policy.h"
#include "content/Scenes.h"
#include "core/GDAnts.h"
#include "core/QuillonRandom.h"
#include "director/GameDirector.h"
#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Settings.h"
#include "engine/World.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/BuildDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "stages/Stage.h"
#include "stages/StageManager.h"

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

// The thirty-stage scene a few game seconds in, every stage's centre in window pixels.
std::vector<engine::Vec2> stageCentres() {
    std::vector<engine::Vec2> centres;
    for (const auto& stage : GameDirector::Instance()->StageManager()->Stages()) {
        if (!stage || !stage->StageRect()) continue;
        engine::Vec2 corners[4];
        stage->StageRect()->Transform().GetWorldCorners(corners);
        centres.push_back(engine::Canvas::CanvasToScreen((corners[0] + corners[2]) * 0.5f));
    }
    return centres;
}

void BM_DrawListThirtyStages(benchmark::State& state) {
    BotGame game(30);
    engine::HeadlessBackend::RunFor(5);
    engine::DrawList list;
    engine::BuildDrawList(list);  // a window has drawn many frames before
    for (auto _ : state) engine::BuildDrawList(list);
    state.counters["commands"] = static_cast<double>(list.commands.size());
    state.counters["components"] = static_cast<double>(engine::World::Get().ComponentCount());
}

void BM_HurryRaycastsThirtyStages(benchmark::State& state) {
    BotGame game(30);
    engine::HeadlessBackend::RunFor(5);
    const std::vector<engine::Vec2> centres = stageCentres();
    int hits = 0;
    engine::EventSystem::RaycastScreen(centres.front());
    for (auto _ : state) {
        hits = 0;
        for (const engine::Vec2& centre : centres) hits += engine::EventSystem::RaycastScreen(centre) != nullptr;
    }
    state.counters["raycasts"] = static_cast<double>(centres.size());
    state.counters["hits"] = hits;
}

BENCHMARK(BM_EngagedBotGameHour)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_ThirtyStagesTenMinutesEngaged)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

BENCHMARK(BM_DrawListThirtyStages)->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HurryRaycastsThirtyStages)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace

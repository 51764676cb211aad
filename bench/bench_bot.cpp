// What a game with the engaged bot costs: a game hour from a fresh game, and ten game minutes over thirty
// open stages at their top level, where nothing is left to buy and the bot mostly hurries stages (each
// hurry asks which of the thirty stages a tap would reach). Seeded: every run plays the same stretch.
// Then the two walks over the interface tree it leans on, in that thirty-stage scene: a window's draw
// list, and the pointer hits of a hurry (one at the centre of each stage).
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "BenchGame.h"
#include "autoplay/Autoplay.h"
#include "autoplay/Policy.h"
#include "content/Scenes.h"
#include "core/GDAnts.h"
#include "director/GameDirector.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/BuildDrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawList.h"
#include "stages/Stage.h"
#include "stages/StageManager.h"

namespace {

// The engaged bot chosen before the boot, as the command line chooses it.
struct EngagedBot {
    EngagedBot() { autoplay::Requested().policy = autoplay::PolicyNamed("engaged"); }
    ~EngagedBot() { autoplay::Requested() = {}; }
    EngagedBot(const EngagedBot&) = delete;
    EngagedBot& operator=(const EngagedBot&) = delete;
};

// The engaged bot in the game scene, with the first `openStages` stages at their top level.
class BotGame {
public:
    explicit BotGame(int openStages) : _game(openStages) {}
    static bool Running() { return bench::BootedGame::Running(); }

private:
    EngagedBot _bot;
    bench::BootedGame _game;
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

// What one frame of the game scene costs as the column fills with open stages at their top level, with
// the off-screen stages switched off (the column at rest shows about five) and with every stage on;
// how fast a headless run gets through game time; what a save and a load cost.
#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <string>

#include "BenchGame.h"
#include "core/GDAnts.h"
#include "director/GameDirector.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/World.h"
#include "engine/headless/HeadlessBackend.h"
#include "stages/Stage.h"
#include "stages/StageManager.h"

namespace {

constexpr double kFrame = 1.0 / 60;

// The booted game of the frame figures, run past the seconds in which every stage stays on.
class BootedGame : public bench::BootedGame {
public:
    using bench::BootedGame::BootedGame;

    static StageManager* Manager() {
        return GameDirector::Instance() ? GameDirector::Instance()->StageManager() : nullptr;
    }

    // The visible band reaches below the whole column, so no stage is ever switched off.
    static void WidenBandOverEveryStage() {
        if (auto* manager = Manager(); manager && manager->_bottomWindow) {
            manager->_bottomWindow->Transform().localPosition.y = -1e6f;
        }
    }

    static void WarmUp() { engine::HeadlessBackend::RunFor(StageManager::kSecondsAllStagesOn + 2.0); }

    static int StagesOn() {
        int on = 0;
        if (auto* manager = Manager()) {
            for (const auto& stage : manager->Stages()) on += stage && stage->IsActiveStage();
        }
        return on;
    }
};

void frame(benchmark::State& state, bool everyStageOn) {
    BootedGame game(static_cast<int>(state.range(0)));
    if (!game.Running()) {
        state.SkipWithError("the game scene did not start");
        return;
    }
    if (everyStageOn) BootedGame::WidenBandOverEveryStage();
    BootedGame::WarmUp();
    for (auto _ : state) engine::HeadlessBackend::Step(kFrame);
    state.counters["stages_on"] = BootedGame::StagesOn();
    state.counters["components"] = static_cast<double>(engine::World::Get().ComponentCount());
}

void BM_Frame(benchmark::State& state) { frame(state, false); }
void BM_FrameEveryStageOn(benchmark::State& state) { frame(state, true); }

// A fixed game minute of frames: the run is seeded, so every measurement plays the same minute and the
// figures compare the same work (a count picked by the library would measure a different stretch of play
// for each stage count).
constexpr int kMeasuredFrames = 3600;
BENCHMARK(BM_Frame)->Arg(1)->Arg(5)->Arg(15)->Arg(30)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameEveryStageOn)
    ->Arg(1)
    ->Arg(5)
    ->Arg(15)
    ->Arg(30)
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMicrosecond);

// Game seconds per real second: one iteration is a game minute of a headless run.
void BM_FastForwardMinute(benchmark::State& state) {
    BootedGame game(static_cast<int>(state.range(0)));
    if (!game.Running()) {
        state.SkipWithError("the game scene did not start");
        return;
    }
    for (auto _ : state) engine::HeadlessBackend::RunFor(60.0);
    state.counters["game_s_per_s"] =
        benchmark::Counter(60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// The instructions of the frames at rest, counted by callgrind (bench/report.py runs it so): only the
// measured frames are instrumented, so the boot costs no more than an uninstrumented run.
void BM_FrameInstructions(benchmark::State& state) {
    BootedGame game(static_cast<int>(state.range(0)));
    if (!game.Running()) {
        state.SkipWithError("the game scene did not start");
        return;
    }
    BootedGame::WarmUp();
    CALLGRIND_START_INSTRUMENTATION;
    for (auto _ : state) engine::HeadlessBackend::Step(kFrame);
    CALLGRIND_STOP_INSTRUMENTATION;
}

BENCHMARK(BM_FrameInstructions)->Arg(5)->Arg(30)->Iterations(600)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_FastForwardMinute)->Arg(1)->Arg(30)->Unit(benchmark::kMillisecond)->UseRealTime();

// The save of a game with every stage open at its top level and a full load dock, written to the data
// folder and read back.
void BM_SaveAndLoad(benchmark::State& state) {
    const bench::DataFolder folder;
    bench::FreshSaveWithStagesAtTop(30);
    auto& info = GDAnts::Data().GameInfo;
    for (int box = 0; box < 50; ++box) info.BoxInfoForFactory.push_back({box % 30, 1000.0 * box});
    const bool load = state.range(0) == 1;
    if (load && !GDAnts::Save()) state.SkipWithError("the save could not be written");
    for (auto _ : state) {
        if (load) {
            GDAnts::Load();
        } else {
            benchmark::DoNotOptimize(GDAnts::Save());
        }
    }
    GDAnts::SetData(GDContainer{});
}

BENCHMARK(BM_SaveAndLoad)->ArgName("load")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

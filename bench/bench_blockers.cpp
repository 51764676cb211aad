// What holds a fast-forward up: a headless game minute run as RunFor runs it, each computed frame counted
// under what kept the fast-forward from passing it (World::IdleBlocker), and under every routine that
// would have (World::RoutinesHoldingFrames). The lists go to stderr, most frequent first; the frames
// passed and computed are the benchmark's counters.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "BenchGame.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/headless/HeadlessBackend.h"

namespace {

void BM_IdleBlockers(benchmark::State& state) {
    const int stages = static_cast<int>(state.range(0));
    bench::BootedGame game(stages);
    if (!game.Running()) {
        state.SkipWithError("the game scene did not start");
        return;
    }
    auto& world = engine::World::Get();
    const double step = engine::HeadlessBackend::FrameStep();
    std::map<std::string, long long> held, routines;
    long long passed = 0, computed = 0;
    for (auto _ : state) {
        const double end = engine::Time::RealtimeSinceStart() + 60.0 - 1e-9;
        while (engine::Time::RealtimeSinceStart() < end) {
            const auto left = static_cast<long long>((end - engine::Time::RealtimeSinceStart()) / step) - 1;
            const long long frames = world.PassIdleFrames(step, left);
            passed += frames;
            // A frame computed right after a pass is one in which something falls due: nothing held it up.
            const std::string blocker = world.IdleBlocker();
            ++held[frames > 0 ? "(due after a pass)" : blocker.empty() ? "(due)" : blocker];
            if (frames == 0) {
                for (const std::string& routine : world.RoutinesHoldingFrames()) ++routines[routine];
            }
            engine::HeadlessBackend::Step(step);
            ++computed;
        }
    }
    const auto print = [stages](const char* title, const std::map<std::string, long long>& counts) {
        std::vector<std::pair<std::string, long long>> list(counts.begin(), counts.end());
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        std::fprintf(stderr, "%s, %d stage(s), in computed frames:\n", title, stages);
        for (const auto& [what, frames] : list) std::fprintf(stderr, "%8lld  %s\n", frames, what.c_str());
    };
    print("What held up the fast-forward of a game minute first", held);
    print("Every routine that held it up (frames passed none)", routines);
    state.counters["passed"] = static_cast<double>(passed);
    state.counters["computed"] = static_cast<double>(computed);
}

BENCHMARK(BM_IdleBlockers)->Arg(1)->Arg(30)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

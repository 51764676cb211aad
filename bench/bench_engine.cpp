// What the engine's frame loop costs by itself, without the game: a scene of characters that each walk
// with an animator, wear a button, and run routines of the two kinds the game's are made of (one that
// acts every frame and one that acts every few seconds); and how fast a headless run gets through game
// time when nothing acts every frame, so that the idle frames can be passed.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/World.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/headless/HeadlessBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace {

constexpr double kFrame = 1.0 / 60;

struct Host : engine::Component {};

engine::Routine everyFrame(engine::GameObject& walker) {
    for (;;) {
        walker.Transform().localPosition.x += 1;
        co_await engine::NextFrame();
    }
}

engine::Routine everyFewSeconds(engine::Animation& lid, float seconds) {
    for (;;) {
        co_await engine::WaitForSeconds(seconds);
        lid.Play();
    }
}

std::shared_ptr<engine::AnimationClip> clip(const std::string& name, float length, engine::WrapMode wrap) {
    auto made = std::make_shared<engine::AnimationClip>(name, length, wrap);
    made->AddTrack("", engine::AnimatedProperty::PositionY, {{0, 0}, {length / 2, 10}, {length, 0}});
    return made;
}

// `characters` walkers; with `busy`, each also has a routine that acts every frame, which holds every
// frame up.
void buildScene(int characters, bool busy) {
    engine::World::Get().Reset();
    const auto walk = clip("Walk", 0.8f, engine::WrapMode::Loop);
    const auto open = clip("Open", 0.4f, engine::WrapMode::Once);
    for (int i = 0; i < characters; ++i) {
        auto* walker = engine::GameObject::Create("Walker " + std::to_string(i));
        walker->AddComponent<engine::Image>();
        walker->AddComponent<engine::Button>();
        walker->AddComponent<engine::Animator>()->AddState("Walk", walk, 1 + 0.01f * static_cast<float>(i));
        auto* lid = engine::GameObject::Create("Lid", walker)->AddComponent<engine::Animation>();
        lid->AddClip(open);
        auto* host = walker->AddComponent<Host>();
        host->StartRoutine(everyFewSeconds(*lid, 1.5f + 0.1f * static_cast<float>(i % 20)));
        if (busy) host->StartRoutine(everyFrame(*walker));
    }
    engine::HeadlessBackend::StepFrames(3, kFrame);
}

void BM_EngineFrame(benchmark::State& state) {
    buildScene(static_cast<int>(state.range(0)), true);
    for (auto _ : state) engine::HeadlessBackend::Step(kFrame);
    state.counters["routines"] = static_cast<double>(engine::World::Get().RoutineCount());
    engine::World::Get().Reset();
}

BENCHMARK(BM_EngineFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Game seconds per real second of a headless run of a game minute.
void BM_EngineFastForwardMinute(benchmark::State& state) {
    buildScene(static_cast<int>(state.range(0)), false);
    for (auto _ : state) engine::HeadlessBackend::RunFor(60.0);
    state.counters["game_s_per_s"] =
        benchmark::Counter(60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    engine::World::Get().Reset();
}

BENCHMARK(BM_EngineFastForwardMinute)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

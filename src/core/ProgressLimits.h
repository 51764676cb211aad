#pragma once
// The ranges every saved progress value really has. The loader repairs a saved game to them and the
// progress model keeps them, so that no formula meets a level or a count it was not made for.
#include <cstdint>

namespace ProgressLimits {

inline constexpr std::int32_t NumberOfStages = 30;  // the stages of the column
inline constexpr std::int32_t MaxStageLevel = 30;
inline constexpr std::int32_t MaxFactoryLevel = 100;
// Prestige is offered while a stage has at most 8 steps (Balance::MaxNumberOfStepForPrestigeSystem_1).
inline constexpr std::int32_t MaxPrestigeSteps = 9;
// Game-level requirements grow tenfold every five levels and leave the range of a double just past level
// 1519, so no level beyond this can ever be earned.
inline constexpr std::int32_t MaxGameLevel = 1500;
// The developer console's range for the ant and subject sizes.
inline constexpr float MinSize = 0.1f;
inline constexpr float MaxSize = 3.0f;
// Tutorial, advert and rating counters count taps and shows; a billion is out of reach, and the cap
// leaves room for every increment.
inline constexpr std::int32_t MaxCounter = 1'000'000'000;

}  // namespace ProgressLimits

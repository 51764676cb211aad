#pragma once
// The game's scenes by build index: the one definition. Content registers a builder under each; the
// game loads them by these numbers.
namespace scenes {

inline constexpr int BootSceneIndex = 0;
inline constexpr int GameSceneIndex = 1;

}  // namespace scenes

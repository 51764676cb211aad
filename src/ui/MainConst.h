#pragma once
// The build's mode: objects can be kept for testers' or console builds only (TurnerObject).
#include <cstdint>

namespace MainConst {

enum class Mode : std::int32_t { Live = 0, Test = 1, Console = 2 };

inline constexpr Mode CurMode = Mode::Live;

}  // namespace MainConst

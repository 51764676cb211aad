#pragma once
// Whether the testers' tools are in the game scene, and which of their windows stand open. The tools are
// off unless the game is started with --dev-tools or the key-value setting "dev_tools" is 1; a release
// player never meets them.
#include <set>
#include <string>

namespace DebugTools {

inline constexpr const char* kSettingKey = "dev_tools";

// The tool windows by the names the command line uses.
inline constexpr const char* kConsole = "console";
inline constexpr const char* kSmallConsole = "small-console";
inline constexpr const char* kLog = "log";
inline constexpr const char* kFrameTime = "frame-time";
inline constexpr const char* kTimeScale = "time-scale";
inline constexpr const char* kServices = "services";
inline constexpr const char* kStageOrder = "stage-order";
inline constexpr const char* kMenu = "menu";
bool IsToolName(const std::string& name);

bool Enabled();
// The command line's --dev-tools.
void SetRequested(bool requested);

// The windows open when the game scene starts; the tools leave theirs here when the scene unloads, so
// a reload (Apply, F5) keeps them open.
std::set<std::string>& OpenWindows();

// Back to a game started without the flag and with every window closed (tests).
void Reset();

}  // namespace DebugTools

#include "debug/DebugTools.h"

#include "engine/Settings.h"
#include "engine/Static.h"

namespace DebugTools {
namespace {

struct State {
    bool requested = false;
    std::set<std::string> open;
};

// Set once per run from the command line; the open windows outlive every scene load.
State& state() {
    static engine::Static<State> s(engine::StaticScope::Process, "DebugTools");
    return *s;
}

}  // namespace

bool IsToolName(const std::string& name) {
    for (const char* tool : {kConsole, kSmallConsole, kLog, kFrameTime, kTimeScale, kStageOrder, kMenu, kServices}) {
        if (name == tool) return true;
    }
    return false;
}

bool Enabled() { return state().requested || engine::Settings::GetInt(kSettingKey, 0) == 1; }
void SetRequested(bool requested) { state().requested = requested; }
std::set<std::string>& OpenWindows() { return state().open; }
void Reset() { state() = State{}; }

}  // namespace DebugTools

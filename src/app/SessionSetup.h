#pragma once
// What a replay keeps of a session's set-up besides its files: the options that shape the game, the
// seed and region the session ran with, the clock's start, the window's size, and whether the run loop
// answered the consent popup (headless runs do).
#include <chrono>
#include <string>

#include "app/CommandLine.h"
#include "engine/replay/ReplayFile.h"

namespace app {

struct SessionStart {
    unsigned long long seed = 0;
    std::string region;
    bool consentByLoop = false;
    int width = 0, height = 0;
    double localClock = 0;                // QuillonUtils::Time seconds at the start
    std::chrono::sys_seconds utcClock{};  // the UTC date at the start
};

void RecordSetup(const Options& options, const SessionStart& start, engine::ReplayFile& replay);
// The options and start of the recorded session; false with a reason when the set-up is not one this
// program can run.
bool ReadSetup(const engine::ReplayFile& replay, Options& options, SessionStart& start, std::string& problem);

}  // namespace app

#pragma once
// A fresh world and an empty data folder for each test; the clock is the headless backend's. Every
// process-wide static is reset before the test and after it, whatever the test touched.
#include <gtest/gtest.h>

#include "engine/World.h"
#include "engine/headless/HeadlessBackend.h"
#include "support/TempDataFolder.h"

namespace tw::test {

// A base, so that the process is clean before the fixture's members set anything up.
// (Out of line, so that the test files do not read the statics registry's header.)
struct CleanProcess {
    CleanProcess();
    ~CleanProcess();
    CleanProcess(const CleanProcess&) = delete;
    CleanProcess& operator=(const CleanProcess&) = delete;
};

class WorldFixture : private CleanProcess, public ::testing::Test {
protected:
    WorldFixture() { engine::World::Get().Reset(); }
    ~WorldFixture() override { engine::World::Get().Reset(); }

    static void Step(double dt = 0) { engine::HeadlessBackend::Step(dt); }
    static void StepFrames(int frames, double dt = 0) { engine::HeadlessBackend::StepFrames(frames, dt); }
    static void RunFor(double seconds) { engine::HeadlessBackend::RunFor(seconds); }

    TempDataFolder dataFolder;
};

}  // namespace tw::test

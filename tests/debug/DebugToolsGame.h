/*
 * Gives the console tests a fixture in which the testers' tools are requested before the scene
 * exists. The constructor makes the request and the destructor takes it back, so a derived class
 * boots in its SetUp and later tests start without the tools. The accessors look up the world, the
 * director or the save on each call and cache nothing.
 */
#pragma once
// The real game scene booted headless with the testers' tools in it, and handles on each tool.
#include <gtest/gtest.h>

#include "core/GDAnts.h"
#include "debug/ConsoleManager.h"
#include "debug/ConsoleOrderSubjects.h"
#include "debug/DebugTimeScael.h"
#include "debug/DebugTools.h"
#include "debug/DeveloperMenu.h"
#include "debug/DisplayLogger.h"
#include "debug/FPSDisplay.h"
#include "debug/MyConsole.h"
#include "director/GameDirector.h"
#include "engine/World.h"
#include "stages/StageManager.h"
#include "support/GameFixture.h"

namespace tw::test {

class DebugToolsGame : public GameFixture {
protected:
    DebugToolsGame() {
        DebugTools::Reset();
        DebugTools::SetRequested(true);
    }
    ~DebugToolsGame() override { DebugTools::Reset(); }

    // The reference belongs to the scene that is loaded now; call Tool again after a reload
    // instead of keeping it.
    template <typename T>
    static T& Tool() {
        T* tool = engine::World::Get().FindObjectOfType<T>();
        EXPECT_NE(tool, nullptr);
        return *tool;
    }
    static AntsGameInfo& Info() { return GDAnts::Data().GameInfo; }
    static int StageCount() { return GameDirector::Instance()->StageManager()->GetStageCount(); }
    // The last opened stage is an index from 0, so index 0 means one open stage.
    static int OpenStages() { return Info().GetLastOpenedStage() + 1; }
};

}  // namespace tw::test

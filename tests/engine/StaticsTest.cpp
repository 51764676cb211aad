/*
 * Checks the registry that puts static values back to their initial state by scope. Loading a
 * scene resets the Scene scope, resetting the world adds the World scope, and ResetProcess adds
 * the Process scope. The tests dirty values of each scope, trigger a reset and look at what was
 * restored, both for values of their own and for the engine's.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Statics.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "support/WorldFixture.h"

namespace {

using engine::Static;
using engine::Statics;
using engine::StaticScope;

// The static is made on the first call and shared by later tests; its last argument is the value a
// reset brings back. The two functions below work the same way.
int& sceneValue() {
    static Static<int> value(StaticScope::Scene, "test scene value", 1);
    return *value;
}
int& worldValue() {
    static Static<int> value(StaticScope::World, "test world value", 2);
    return *value;
}
std::string& processValue() {
    static Static<std::string> value(StaticScope::Process, "test process value", "fresh");
    return *value;
}

class StaticsTest : public tw::test::WorldFixture {
protected:
    void touchAll() {
        sceneValue() = 10;
        worldValue() = 20;
        processValue() = "used";
    }
};

TEST_F(StaticsTest, EachResetClearsItsScopeAndTheNarrowerOnes) {
    engine::SceneManager::Register(0, "Empty", [] {});

    touchAll();
    engine::SceneManager::LoadSceneNow(0);
    EXPECT_EQ(sceneValue(), 1);
    EXPECT_EQ(worldValue(), 20);
    EXPECT_EQ(processValue(), "used");

    // Dirtied again before each reset, as a value already restored by the last one would pass
    // without being reset.
    touchAll();
    engine::World::Get().Reset();
    EXPECT_EQ(sceneValue(), 1);
    EXPECT_EQ(worldValue(), 2);
    EXPECT_EQ(processValue(), "used");

    touchAll();
    Statics::ResetProcess();
    EXPECT_EQ(sceneValue(), 1);
    EXPECT_EQ(worldValue(), 2);
    EXPECT_EQ(processValue(), "fresh");
}

TEST_F(StaticsTest, ProcessResetPutsTheEngineBackAsItStarted) {
    engine::DeviceProfile profile;
    profile.platform = engine::Platform::IOS;
    engine::Device::SetProfile(profile);
    engine::Resources::SetFolder("/somewhere/else");
    engine::Time::SetTimeScale(0);
    engine::SceneManager::Register(3, "Registered", [] {});
    engine::GameObject::Create("left over");
    // Moves the frame count off 0, so that finding 0 after the reset means something.
    Step(0.1);

    Statics::ResetProcess();
    // Compared with a default profile, so the test does not depend on which platform that is.
    EXPECT_EQ(engine::Device::Profile().platform, engine::DeviceProfile{}.platform);
    EXPECT_EQ(engine::Resources::Folder(), "assets");
    EXPECT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_EQ(engine::Time::FrameCount(), 0);
    EXPECT_EQ(engine::SceneManager::ActiveSceneIndex(), -1);
    EXPECT_TRUE(engine::World::Get().Roots().empty());
}

TEST_F(StaticsTest, TheEnginesOwnStaticsAreRegistered) {
    // These two calls make sure the statics behind them have been used before the names are
    // listed.
    engine::Time::TimeScale();
    engine::Device::Profile();
    const auto names = Statics::Names();
    for (const std::string name : {"World:Time", "Process:Device"}) {
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    }
}

TEST_F(StaticsTest, AStaticThatDiesLeavesTheResets) {
    // Held by pointer so that it can be destroyed in the middle of the test; the first star
    // reaches the Static, the second its value.
    auto shortLived = std::make_unique<Static<std::string>>(StaticScope::World, "test short-lived", "fresh");
    **shortLived = "used";
    engine::World::Get().Reset();
    EXPECT_EQ(**shortLived, "fresh");

    // Destroying the static has to take its entry out of the registry, or the resets below would
    // still reach it.
    shortLived.reset();
    const auto names = Statics::Names();
    EXPECT_EQ(std::find(names.begin(), names.end(), "World:test short-lived"), names.end());
    engine::World::Get().Reset();  // would write into the freed value
    Statics::ResetProcess();
}

}  // namespace

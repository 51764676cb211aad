// The frame-time read-out, the time-scale slider and the reload key.
#include "debug/DebugToolsGame.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/input/Input.h"

namespace tw::test {
namespace {

class OverlayToolsTest : public DebugToolsGame {
protected:
    void SetUp() override {
        BootIntoGame();
        Step();
    }
};

TEST_F(OverlayToolsTest, FrameTimeIsSmoothedRealTimeWithTheTimeScale) {
    auto& display = Tool<FPSDisplay>();
    EXPECT_FALSE(display.Enabled());  // until the developer menu switches it on
    Tool<DeveloperMenu>().ToggleFrameTime();
    ASSERT_TRUE(display.Enabled());
    EXPECT_EQ(display.Text(), "0.0 ms (0 fps)\n1 TimeScale");

    Step(0.02);
    EXPECT_NEAR(display.DeltaTime(), 0.002, 1e-6);  // a tenth of the way
    Tool<DebugTimeScael>().SetSliderValue(0.5f);
    StepFrames(300, 0.02);
    EXPECT_NEAR(display.DeltaTime(), 0.02, 1e-5);  // real time, whatever the time scale
    EXPECT_EQ(display.Text(), "20.0 ms (50 fps)\n26 TimeScale");
}

TEST_F(OverlayToolsTest, TheSliderRunsTheGameFromOnceToFiftyOneTimesItsSpeed) {
    auto& slider = Tool<DebugTimeScael>();
    EXPECT_FALSE(slider.IsWindowShown());
    slider.TurnWindow();
    EXPECT_TRUE(slider.IsWindowShown());
    struct Case {
        float value;
        double scale;
    };
    for (const Case c :
         {Case{0.5f, 26}, Case{1.0f, 51}, Case{0.0f, 1}, Case{0.02f, 2}, Case{1.5f, 51}, Case{-1.0f, 1}}) {
        slider.SetSliderValue(c.value);
        EXPECT_NEAR(engine::Time::TimeScale(), c.scale, 1e-5) << "slider at " << c.value;
    }
    slider.SetSliderValue(0.5f);
    const double before = engine::Time::TimeSinceStart();
    Step(0.01);
    EXPECT_NEAR(engine::Time::TimeSinceStart() - before, 0.26, 1e-6);
}

TEST_F(OverlayToolsTest, F5ReloadsTheSceneOncePerPressAndEscapeDoesNot) {
    const int loads = engine::SceneManager::LoadCount();
    engine::Input::InjectBackKey();
    StepFrames(3);
    EXPECT_EQ(engine::SceneManager::LoadCount(), loads);

    engine::Input::InjectKeyDown(engine::KeyCode::F5);
    StepFrames(5);
    EXPECT_EQ(engine::SceneManager::LoadCount(), loads + 1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "Game");
    // The rebuilt scene has its tools again and they answer the next press.
    engine::Input::InjectKeyDown(engine::KeyCode::F5);
    StepFrames(5);
    EXPECT_EQ(engine::SceneManager::LoadCount(), loads + 2);
}

}  // namespace
}  // namespace tw::test

// The scene helpers where the game places them, in the real game scene on each platform.
#include <gtest/gtest.h>

#include "ads/SDKs.h"
#include "content/Scenes.h"
#include "director/GameDirector.h"
#include "engine/Device.h"
#include "engine/ui/Canvas.h"
#include "factory/Subject.h"
#include "support/GameFixture.h"
#include "ui/BoundsController.h"
#include "ui/DontRotated.h"
#include "ui/UIWindowSystem.h"

namespace {

// There is no boot in a SetUp here: each test boots the game itself, because the platform has to
// be chosen before the scene is built.
class SceneHelpersInGame : public tw::test::GameFixture {
protected:
    // The windows' layer, where the safe area stands.
    static engine::GameObject* Windows() {
        // The layer is found through the safe area's component, whose parent it is. The result is
        // null when the scene has no such component.
        auto* bounds = engine::World::Get().FindObjectOfType<BoundsController>();
        return bounds ? bounds->gameObject().Parent() : nullptr;
    }
};

TEST_F(SceneHelpersInGame, TheBackKeyHintShowsOnlyOnADesktopAndTheTestBadgeNeverInALiveBuild) {
    struct Case {
        engine::Platform platform;
        bool hint;
    };
    for (const Case c : {Case{engine::Platform::Desktop, true}, Case{engine::Platform::Android, false},
                         Case{engine::Platform::IOS, false}}) {
        SCOPED_TRACE(engine::Device::PlatformName(c.platform));
        // Each round tears down what the previous platform left behind, registers the scenes again
        // and sets the device profile, all before booting. A profile set after the boot would come
        // too late for helpers that decide while their object is being created.
        engine::World::Get().Reset();
        SDKs::Destroy();
        content::RegisterScenes();
        engine::DeviceProfile profile;
        profile.platform = c.platform;
        engine::Device::SetProfile(profile);
        BootIntoGame();
        Step();
        auto* windows = Windows();
        ASSERT_NE(windows, nullptr);
        auto* system = GameDirector::Instance()->UIWindowSystem();
        while (system->CurrentWindow() != WindowId::None) system->RequestToHideCurrentWindow();
        // The loop above has closed every window, so this one is shown at once and does not wait
        // behind another.
        system->RequestToShowWindow(WindowId::QuitGame);
        Step();
        auto* hint = windows->Find("WindowRoots/QuitGameWindow/Panel/EscapeHint");
        ASSERT_NE(hint, nullptr);
        // The hint object exists on all three platforms, and only its active state differs.
        EXPECT_EQ(hint->ActiveInHierarchy(), c.hint);
        // Both names are looked up because a helper that removes itself can leave its target
        // directly under the parent.
        EXPECT_EQ(windows->Find("TestBuildBadge"), nullptr);
        EXPECT_EQ(windows->Find("Badge"), nullptr) << "the badge goes with its helper in a live build";
    }
}

TEST_F(SceneHelpersInGame, TheInterfacesSafeAreaIsTheWholeScreenWithoutABannerAndSubjectsStayUpright) {
    BootIntoGame();
    Step();
    auto* area = Windows()->Find("SafeArea");
    ASSERT_NE(area, nullptr);
    auto* bounds = area->GetComponent<BoundsController>();
    ASSERT_NE(bounds, nullptr);
    const engine::Vec2 screen = engine::Canvas::ScreenSize();
    // The area is measured in screen units, while the anchors are fractions of the parent, so the
    // full screen appears as 0 to 1.
    EXPECT_EQ(bounds->LastSettedArea(), (ScreenRect{0, 0, screen.x, screen.y}));
    EXPECT_EQ(area->Transform().anchorMin, (engine::Vec2{0, 0}));
    EXPECT_EQ(area->Transform().anchorMax, (engine::Vec2{1, 1}));
    auto* subject = engine::World::Get().FindObjectOfType<Subject>(true);
    ASSERT_NE(subject, nullptr);
    EXPECT_NE(subject->gameObject().GetComponent<DontRotated>(), nullptr);
}

}  // namespace

// The outside services where a player meets them in the window: the consent popup of a new player in a
// consent region, answered with the mouse, and on Android the simulated network's full-screen test card
// for a bonus video and its banner strip at the screen's foot.
#include <cstdlib>

#include "abtest/ABTestAnt.h"
#include "ads/AdsUnit.h"
#include "ads/GameAdsManagerBase.h"
#include "bonuses/UIRewardWindow.h"
#include "engine/Statics.h"
#include "engine/World.h"
#include "factory/FactoryManager.h"
#include "platform/MediationTestCard.h"
#include "platform/ServiceWorker.h"
#include "plexa/GDPRController.h"
#include "sdl/Finger.h"
#include "sdl/GameWindowFixture.h"
#include "ui/UIWindowSystem.h"

namespace engine::test {
namespace {

using platform::MediationTestCard;
using Plexa::GDPRController;

// The validate button's two faces (under the button's own tint when disabled) and a slider's fill.
bool IsGrey(Rgb c) { return std::abs(c.r - c.g) < 14 && std::abs(c.g - c.b) < 14 && c.r > 110 && c.r < 200; }
bool IsGreen(Rgb c) { return c.g > c.r + 50 && c.g > c.b + 40; }
bool IsWarningRed(Rgb c) { return c.r > 150 && c.g < 110 && c.b < 110; }
bool IsCardBackdrop(Rgb c) { return Near(c, {10, 12, 30}, 6); }
bool IsBannerYellow(Rgb c) { return Near(c, {255, 206, 84}, 12); }

PixelRect RectOf(const GameObject& object) {
    const Vec2 c = object.Transform().Position().xy();
    const Vec2 half = object.Transform().sizeDelta * 0.5f;
    return PixelRect::Of(c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y);
}
Vec2 CentreOf(const GameObject& object) { return object.Transform().Position().xy(); }

class ServicesInWindow : public GameWindowFixture {
protected:
    // Per cent of the window's pixels inside `rect` for which `match` holds, as the window shows them now.
    static int Share(const PixelRect& rect, const std::function<bool(Rgb)>& match) {
        return rect.Area() > 0 ? 100 * CountPixels(Screenshot(), rect, match) / rect.Area() : 0;
    }
    void TearDown() override {
        GameWindowFixture::TearDown();
        // The device's region and the consent answer are the process's: the next test is a new launch.
        Statics::ResetProcess();
    }
    static GDPRController* Popup() { return World::Get().FindObjectOfType<GDPRController>(); }
    static bool InGame() { return SceneManager::ActiveSceneIndex() == content::GameSceneIndex; }
    // Window frames with the service worker's answers in, for `seconds` of game time.
    void Settle(double seconds) {
        const int frames = static_cast<int>(seconds / HeadlessBackend::FrameStep());
        for (int frame = 0; frame < frames; ++frame) {
            platform::ServiceWorker::Drain();
            Step();
        }
    }
    static MediationTestCard* Card() { return World::Get().FindObjectOfType<MediationTestCard>(); }

    Finger finger{Backend()};
};

TEST_F(ServicesInWindow, ANewPlayerInAConsentRegionAnswersThePopupBeforeTheGameStarts) {
    DeviceProfile profile;
    profile.regionCode = "DE";
    Device::SetProfile(profile);
    content::RegisterScenes();
    SceneManager::LoadSceneNow(content::BootSceneIndex);
    // The boot waits for the A/B download, which fails at once where nothing serves it.
    ASSERT_TRUE(HeadlessBackend::StepUntil([] { return Popup() != nullptr || InGame(); }, 10));
    Backend().RunFrame();
    GDPRController* popup = Popup();
    ASSERT_NE(popup, nullptr) << "the game started without asking";
    EXPECT_FALSE(InGame());

    const GameObject& validate = popup->validateBtn->gameObject();
    const GameObject& warning = popup->warningText->gameObject();
    EXPECT_GT(Share(RectOf(*popup->popupTransform),
                    [](Rgb c) {
                        return Near(c, {245, 246, 250}, 6);
                    }),
              40)
        << "the popup is not on screen";
    EXPECT_GT(Share(RectOf(validate), IsGrey), 50) << "the validate button is not greyed";
    EXPECT_GT(Share(RectOf(warning), IsWarningRed), 1) << "the warning is not shown";

    // Greyed, the button does nothing however often it is clicked, with one point on or none.
    const GameObject& confirmRow = *popup->confirmSlider->gameObject().Parent();
    const GameObject& consentRow = *popup->consentSlider->gameObject().Parent();
    finger.Tap(CentreOf(validate));
    finger.Tap(CentreOf(confirmRow));
    finger.Tap(CentreOf(validate));
    ASSERT_EQ(Popup(), popup);
    EXPECT_FALSE(InGame());
    EXPECT_GT(Share(RectOf(popup->confirmSliderFill->gameObject()), IsGreen), 50) << "the first point is not on";
    EXPECT_GT(Share(RectOf(validate), IsGrey), 50);
    EXPECT_GT(Share(RectOf(warning), IsWarningRed), 1);

    // The second point on, off and on again: the button follows it each time.
    finger.Tap(CentreOf(consentRow));
    EXPECT_GT(Share(RectOf(validate), IsGreen), 50) << "both points on and the button is not green";
    EXPECT_EQ(Share(RectOf(warning), IsWarningRed), 0) << "the warning stays";
    finger.Tap(CentreOf(consentRow));
    EXPECT_EQ(Share(RectOf(popup->consentSliderFill->gameObject()), IsGreen), 0) << "the second point did not go off";
    EXPECT_GT(Share(RectOf(validate), IsGrey), 50);
    EXPECT_GT(Share(RectOf(warning), IsWarningRed), 1);
    finger.Tap(CentreOf(validate));
    ASSERT_EQ(Popup(), popup);
    finger.Tap(CentreOf(consentRow));
    EXPECT_GT(Share(RectOf(validate), IsGreen), 50);

    finger.Tap(CentreOf(validate));
    ASSERT_TRUE(StepUntil([] { return InGame(); }, 5)) << "validating did not start the game";
    Backend().RunFrame();
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(Share(PixelRect{0, 0, kWidth, kHeight},
                    [](Rgb c) {
                        return Near(c, {245, 246, 250}, 3);
                    }),
              0)
        << "the popup is still drawn over the game";
}

class AndroidInWindow : public ServicesInWindow {
protected:
    void SetUp() override {
        ServicesInWindow::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        Deployment deployment = Deployment::Get();
        deployment.Mediation.fillRate = 1;
        deployment.Mediation.loadSecondsMin = 0.5;
        deployment.Mediation.loadSecondsMax = 1;
        deployment.Mediation.rewardedSeconds = 2;
        Deployment::Override(deployment);
        DeviceProfile profile;
        profile.platform = Platform::Android;
        Device::SetProfile(profile);
        Boot();
        if (HasFatalFailure()) return;
        auto parameters = ABTestAnt::Instance()->Parameters();
        parameters.InterstitialsLevelUp = false;
        ABTestAnt::Instance()->SetParameters(parameters);
        ads = director->AdsManager();
        windows = director->UIWindowSystem();
        ASSERT_TRUE(ads && windows);
    }

    GameAdsManagerBase* ads = nullptr;
    UIWindowSystem* windows = nullptr;
};

TEST_F(AndroidInWindow, TheBonusVideoIsTheNetworksFullScreenTestCardEveryTime) {
    ASSERT_FALSE(ads->_useDebug) << "placeholder adverts on Android";
    auto& info = GDAnts::Data().GameInfo;
    // Two level-ups doubled through the video: the second card is a new one after the network's reload.
    struct LevelUp {
        double requirement, doubledReward;  // half of the next level's requirement
    };
    for (const LevelUp levelUp : {LevelUp{400, 800}, LevelUp{1600, 1800}}) {
        SCOPED_TRACE(levelUp.requirement);
        Settle(5);  // the network has loaded a video
        ASSERT_TRUE(ads->IsRewardReady());
        info.AddMoney(levelUp.requirement);
        Step();
        GameObject* button = director->FactoryManager()->_levelUpButton.get();
        ASSERT_TRUE(button && button->ActiveInHierarchy());
        finger.Tap(CentreOf(*button));
        ASSERT_EQ(windows->CurrentWindow(), WindowId::BonusLevelUp);
        Settle(0.4);
        auto* window = windows->GetWindowData(WindowId::BonusLevelUp)->Root->GetComponent<UIRewardWindow>();
        ASSERT_TRUE(window->_rootWithAds->ActiveInHierarchy()) << "no video choice";
        finger.Tap(CentreOf(window->_withAds->gameObject()));
        Settle(0.1);
        MediationTestCard* card = Card();
        ASSERT_NE(card, nullptr) << "the video choice showed no advert";
        EXPECT_EQ(card->CardKind(), MediationTestCard::Kind::Rewarded);
        EXPECT_EQ(card->AdUnitId(), Deployment::Get().AndroidRewarded);
        // The card covers the whole window: its dark backdrop at the top bar, the stages and the factory.
        const PixelRect top{0, 0, kWidth, kHeight / 8};
        const PixelRect middle{0, kHeight * 3 / 5, kWidth, kHeight * 3 / 4};
        const PixelRect foot{0, kHeight * 7 / 8, kWidth, kHeight};
        for (const PixelRect& band : {top, middle, foot}) {
            EXPECT_GT(Share(band, IsCardBackdrop), 60) << "the game shows through the card at y " << band.top;
        }
        const PixelRect screen = RectOf(*card->gameObject().Find("Screen"));
        EXPECT_GT(Share(screen, [](Rgb c) { return Near(c, {34, 40, 70}, 6); }), 80) << "the card's video area";

        const double money = info.CurrentMoney();

        Settle(2.2);
        ASSERT_TRUE(card->CountdownFinished());
        finger.Tap(CentreOf(card->CloseButton()->gameObject()));
        Settle(0.2);
        EXPECT_EQ(Card(), nullptr);
        EXPECT_NEAR(info.CurrentMoney() - money, levelUp.doubledReward, 60)
            << "the video's reward, and at most a truck's pay of the same frames";
        EXPECT_EQ(Share(middle, IsCardBackdrop), 0) << "the card stays on screen after its close";
    }
}

TEST_F(AndroidInWindow, AShownBannerIsTheYellowStripAtTheScreensFootEachTimeItShows) {
    AdsUnit& unit = SDKs::Instance()->AdsManager().Current();
    const PixelRect foot{0, kHeight - 8, kWidth, kHeight};
    const PixelRect aboveTheStrip{0, kHeight / 2, kWidth, kHeight * 3 / 4};
    Settle(3);
    EXPECT_EQ(Share(foot, IsBannerYellow), 0) << "a banner before one was asked for";
    for (int shown = 0; shown < 2; ++shown) {
        SCOPED_TRACE(shown);
        unit.ShowBanner();
        Settle(2);
        ASSERT_TRUE(unit.IsBannerShowing());
        EXPECT_GT(Share(foot, IsBannerYellow), 90) << "no strip at the foot";
        EXPECT_LT(Share(aboveTheStrip, IsBannerYellow), 5) << "the strip is more than a strip";
        unit.HideBanner();
        Settle(0.2);
        EXPECT_EQ(Share(foot, IsBannerYellow), 0) << "the hidden banner is still drawn";
    }
}

}  // namespace
}  // namespace engine::test

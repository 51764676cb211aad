// The bonuses as a player meets them in the window: the offline earnings after being away, the magic
// anthill in its place under the settings button, the golden ant walking across, the money boost; each
// is seen on the window's pixels, clicked with the mouse and taken through the placeholder video, which
// pays only once its countdown has run out and it is closed.
#include <cstdlib>
#include <functional>

#include "abtest/ABTestAnt.h"
#include "ads/GameAdsManagerBase.h"
#include "ads/TestAdsPanel.h"
#include "balance/TimeScaleManager.h"
#include "bonuses/UIBoostMoneyButton.h"
#include "bonuses/UIClearFactoryButton.h"
#include "bonuses/UIGoldenAnt.h"
#include "bonuses/UIMagicAnthillButton.h"
#include "bonuses/UIRewardWindow.h"
#include "core/BoxInfoForFactory.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "factory/Factory.h"
#include "factory/FactoryManager.h"
#include "sdl/Finger.h"
#include "sdl/GameWindowFixture.h"
#include "ui/UIWindowSystem.h"

namespace engine::test {
namespace {

// A frozen clock reading in seconds: the offline test records the leave at kNow - 7200 and then
// boots at kNow, so the time away is exactly two hours however long the run takes.
constexpr double kNow = 63'900'000'000.0;

// The three tests with a fixed centre accept a box around one colour, each channel judged on its
// own. Here red passes from 206 to 266, green from 138 to 198 and blue from 0 to 80, so smoothed
// edges and slight shading still count.
bool IsVideoGold(Rgb c) { return std::abs(c.r - 236) <= 30 && std::abs(c.g - 168) <= 30 && std::abs(c.b - 40) <= 40; }
bool IsMagicPurple(Rgb c) { return std::abs(c.r - 150) <= 30 && std::abs(c.g - 80) <= 30 && std::abs(c.b - 220) <= 30; }
bool IsSellBlue(Rgb c) { return std::abs(c.r - 72) <= 30 && std::abs(c.g - 130) <= 30 && std::abs(c.b - 200) <= 30; }
// Goes by the relation of the channels, so light and dark shades both count: (200, 150, 100)
// passes, (200, 150, 115) fails because red must exceed 205. The video button's gold passes too,
// so the rectangle that is searched has to tell the two apart.
bool IsGolden(Rgb c) { return c.r > 170 && c.g > 120 && c.b < 120 && c.r > c.b + 90; }

// A test calls BootWith first, which fills the pointers below; the helpers that tap windows and
// watch the video rely on them.
class BonusesInWindowTest : public GameWindowFixture {
protected:
    // Boots with the built-in A/B values changed by `tune`, then runs the game scene on them.
    void BootWith(const std::function<void(ABTestParameters&)>& tune) {
        Boot();
        // A failed ASSERT inside Boot only returns from Boot, so the failure has to be asked for
        // here before going on.
        if (HasFatalFailure()) return;
        // The values are changed on a copy and handed back before the scene is loaded, so that the
        // objects of the new scene start on them.
        ABTestParameters p = ABTestAnt::Instance()->Parameters();
        tune(p);
        ABTestAnt::Instance()->SetParameters(p);
        SceneManager::LoadSceneNow(content::GameSceneIndex);
        Step();
        // Looked up again after the load, so that everything fetched through it belongs to the
        // scene the test goes on to play.
        director = GameDirector::Instance();
        ASSERT_NE(director, nullptr);
        windows = director->UIWindowSystem();
        ads = director->AdsManager();
        ASSERT_TRUE(windows && ads);
        video = ads->_rootTestAdsReward ? ads->_rootTestAdsReward->GetComponent<TestAdsPanel>() : nullptr;
        ASSERT_NE(video, nullptr);
    }

    static Vec2 CentreOf(const GameObject& object) { return object.Transform().Position().xy(); }
    // Spreads half the size to each side of the position, in canvas units with y upwards: a 200 by
    // 100 object at (540, 960) spans 440 to 640 and 910 to 1010. This holds for an unscaled object
    // with its pivot in the middle.
    static PixelRect RectOf(const GameObject& object) {
        const Vec2 c = CentreOf(object);
        const Vec2 half = object.Transform().sizeDelta * 0.5f;
        return PixelRect::Of(c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y);
    }

    // Clicks the reward window's video button, sits through the placeholder video and closes it.
    void WatchTheVideoOf(WindowId id) {
        // The window must be open already; nothing here waits for it.
        ASSERT_EQ(windows->CurrentWindow(), id);
        auto* window = windows->GetWindowData(id)->Root->GetComponent<UIRewardWindow>();
        ASSERT_TRUE(window->_rootWithAds->ActiveInHierarchy());
        finger.Tap(CentreOf(window->_withAds->gameObject()));
        // Checked with no step in between: the tap itself runs the frames in which the window
        // gives way to the video.
        EXPECT_NE(windows->CurrentWindow(), id);
        WatchTheVideo();
    }

    // Expects the panel to be up, gives the countdown at most six seconds and then taps Close.
    // Callers compare money right afterwards, so the reward has to be paid by the time that tap
    // returns.
    void WatchTheVideo() {
        ASSERT_TRUE(video->IsShowing());
        ASSERT_TRUE(StepUntil([&] { return video->CountdownFinished(); }, 6));
        finger.Tap(CentreOf(video->_closeButton->gameObject()));
        EXPECT_FALSE(video->IsShowing());
    }

    // Borrowed from the running scene and null until BootWith has run.
    UIWindowSystem* windows = nullptr;
    GameAdsManagerBase* ads = nullptr;
    TestAdsPanel* video = nullptr;
    Finger finger{Backend()};
};

TEST_F(BonusesInWindowTest, ANewPlayerBackAfterTwoHoursSeesTheOfflineWindowAndDoublesItWithTheVideo) {
    // The order matters: the leave is stamped under the earlier clock, and the clock moves on
    // before the boot that works out the time away.
    QuillonUtils::Time::SetClock([] { return kNow - 7200; });
    GDAnts::Data().GameInfo.FixTimeOfLeave();
    QuillonUtils::Time::SetClock([] { return kNow; });
    BootWith([](ABTestParameters&) {});
    ASSERT_TRUE(StepUntil([&] { return windows->CurrentWindow() == WindowId::BonusOffline; }, 1));
    Step();
    auto* window = windows->GetWindowData(WindowId::BonusOffline)->Root->GetComponent<UIRewardWindow>();
    EXPECT_EQ(window->_priceWithAds->GetText(), "+$800");  // twice the first level's 400
    const PixelRect button = RectOf(window->_withAds->gameObject());
    EXPECT_GT(CountPixels(Screenshot(), button, IsVideoGold), button.Area() / 2) << "the video choice is not on screen";

    const double money = GDAnts::Data().GameInfo.AllMoney();
    WatchTheVideoOf(WindowId::BonusOffline);
    // An exact comparison, so no other income may arrive between the two readings.
    EXPECT_DOUBLE_EQ(GDAnts::Data().GameInfo.AllMoney() - money, 800);
}

TEST_F(BonusesInWindowTest, TheMagicAnthillTheGoldenAntAndTheMoneyBoostAreSeenAndTakenThroughTheVideo) {
    // The delays put the offers in the order the test takes them. The waits for the first two and
    // their videos allow 2 + 6 + 2 + 6 = 16 seconds, less than the ant's delay of 20.
    BootWith([](ABTestParameters& p) {
        p.SpeedBoostBonusStartDelayInSecond = 1;
        p.SpeedBoostBonusShowTimeInSecond = 30;
        p.GoldenAntBonusStartDelayInSecond = 20;
        p.GoldenAntBonusShowTimeInSecond = 10;
        p.GoldenButtonTop = false;
    });
    auto& world = World::Get();
    auto* magic = world.FindObjectOfType<UIMagicAnthillButton>(true);
    auto* ant = world.FindObjectOfType<UIGoldenAnt>(true);
    auto* boost = world.FindObjectOfType<UIBoostMoneyButton>(true);
    ASSERT_TRUE(magic && ant && boost);

    // The magic anthill: a purple button with its ring, under the settings button.
    ASSERT_TRUE(StepUntil([&] { return magic->IsRunButton(); }, 2));
    Step();
    const PixelRect slot = RectOf(magic->_button->gameObject());
    EXPECT_GT(CountPixels(Screenshot(), slot, IsMagicPurple), slot.Area() / 4) << "the magic anthill is not on screen";
    finger.Tap(CentreOf(magic->_button->gameObject()));
    WatchTheVideoOf(WindowId::BonusMagicAnthill);
    EXPECT_FLOAT_EQ(director->TimeScaleManager()->XSpeed(), 2.4f);

    // The money boost, in its bottom place over the stage column.
    UIMoneyBoostButtonRoot* place = boost->TargetRoot();
    ASSERT_TRUE(StepUntil([&] { return boost->IsOffered(); }, 2));
    const PixelRect offer = RectOf(place->gameObject());
    EXPECT_GT(CountPixels(Screenshot(), offer, IsVideoGold), offer.Area() / 3) << "the money boost is not on screen";
    finger.Tap(CentreOf(place->gameObject()));
    // This offer has no reward window: the tap on it starts the video directly.
    WatchTheVideo();
    EXPECT_EQ(director->FactoryManager()->XBoostMoney(), 2);
    EXPECT_TRUE(boost->_timerOfBonus->gameObject().ActiveInHierarchy());

    // The golden ant, half way across the screen.
    ASSERT_TRUE(StepUntil([&] { return ant->IsShown() && CentreOf(*ant->_target).x > 450; }, 30));
    // The ant keeps walking, so its rectangle, the screenshot and the tap must follow each other
    // without a step; the screenshot draws the world without advancing it.
    const PixelRect walker = RectOf(*ant->_target);
    EXPECT_GT(CountPixels(Screenshot(), walker, IsGolden), walker.Area() / 5) << "the golden ant is not on screen";
    finger.Tap(CentreOf(*ant->_target));
    const double money = GDAnts::Data().GameInfo.AllMoney();
    WatchTheVideoOf(WindowId::BonusGoldenAnt);
    // Only a lower bound, since the factory may earn more while the video is being reached and
    // closed.
    EXPECT_GE(GDAnts::Data().GameInfo.AllMoney() - money, 160) << "two fifths of the first level's 400";
}

TEST_F(BonusesInWindowTest, TheGoldenAntsRewardWindowsShowTheGoldenAnt) {
    BootWith([](ABTestParameters&) {});
    for (const WindowId id : {WindowId::BonusGoldenAnt, WindowId::BonusGoldenAnt_v2}) {
        SCOPED_TRACE(static_cast<int>(id));
        windows->RequestToShowWindow(id);
        ASSERT_TRUE(StepUntil([&] { return windows->CurrentWindow() == id; }, 1));
        // The condition is never met, so this runs the full second, and its false result is
        // expected.
        StepUntil([] { return false; }, 1);  // the window's opening has settled
        GameObject* ant = nullptr;
        std::vector<Image*> images;
        windows->GetWindowData(id)->Root->GetComponentsInChildren(images);
        for (Image* image : images) {
            if (image->gameObject().Name() == "Picture") ant = &image->gameObject();
        }
        ASSERT_NE(ant, nullptr);
        const PixelRect picture = RectOf(*ant);
        EXPECT_GT(CountPixels(Screenshot(), picture, IsGolden), picture.Area() / 10) << "the ant is not golden";
        // Waiting until no window is left gives the second id the same start as the first.
        windows->RequestToHideCurrentWindow();
        ASSERT_TRUE(StepUntil([&] { return windows->CurrentWindow() == WindowId::None; }, 1));
    }
}

TEST_F(BonusesInWindowTest, AHundredStoredBoxesBringTheSellButtonAndTheVideoSellsTheDockForSixtyPercent) {
    // Enough that the first truck's few boxes leave a hundred for the check ten seconds in.
    GDAnts::Data().GameInfo.BoxInfoForFactory.assign(130, BoxInfoForFactory(0, 10));
    // With the other two bonuses off, neither can come up during the wait for the SELL button.
    BootWith([](ABTestParameters& p) {
        p.SpeedBoostBonus = false;
        p.GoldenAntBonus = false;
    });
    auto* clear = World::Get().FindObjectOfType<UIClearFactoryButton>(true);
    ASSERT_NE(clear, nullptr);
    // Eleven seconds leave one to spare after the check at ten.
    ASSERT_TRUE(StepUntil([&] { return clear->IsRunButton(); }, 11));
    Step();
    const PixelRect sell = RectOf(clear->_button->gameObject());
    EXPECT_GT(CountPixels(Screenshot(), sell, IsSellBlue), sell.Area() / 4) << "the SELL button is not on screen";
    finger.Tap(CentreOf(clear->_button->gameObject()));
    auto* factory = World::Get().FindObjectOfType<Factory>();
    ASSERT_NE(factory, nullptr);
    // Trucks go on loading from the dock until the video freezes the game.
    auto& info = GDAnts::Data().GameInfo;
    const double money = info.AllMoney();
    auto* window = windows->GetWindowData(WindowId::BonusClearFactory)->Root->GetComponent<UIRewardWindow>();
    finger.Tap(CentreOf(window->_withAds->gameObject()));
    // Read between the tap and the end of the video, when the dock no longer changes and is not
    // yet sold; that is why the tap is made here and not through WatchTheVideoOf. For 1,000
    // stored, the check below accepts a gain of 580 to 620.
    const double stored = factory->SumPriceOfBoxes();
    ASSERT_GT(stored, 0);
    WatchTheVideo();
    EXPECT_TRUE(info.BoxInfoForFactory.empty());
    EXPECT_NEAR(info.AllMoney() - money, stored * 0.6, 20) << "the sale, and at most a push of the closing frame";
}

TEST_F(BonusesInWindowTest, TheLevelUpButtonOpensTheLevelUpRewardWhoseNormalChoicePaysAtOnce) {
    // Keeps an interstitial from coming between the level-up and its reward window.
    BootWith([](ABTestParameters& p) { p.InterstitialsLevelUp = false; });
    auto& info = GDAnts::Data().GameInfo;
    info.AddMoney(400);  // what the first level-up asks for
    Step();
    GameObject* levelUp = director->FactoryManager()->_levelUpButton.get();
    ASSERT_TRUE(levelUp && levelUp->ActiveInHierarchy());
    finger.Tap(CentreOf(*levelUp));
    ASSERT_EQ(windows->CurrentWindow(), WindowId::BonusLevelUp);
    // The window is current at once, but its pixels go on changing during the fade, and the colour
    // count needs them settled.
    for (int frame = 0; frame < 20; ++frame) Step();  // the shadow fades in
    auto* window = windows->GetWindowData(WindowId::BonusLevelUp)->Root->GetComponent<UIRewardWindow>();
    const PixelRect videoButton = RectOf(window->_withAds->gameObject());
    EXPECT_GT(CountPixels(Screenshot(), videoButton, IsVideoGold), videoButton.Area() / 2)
        << "the level-up reward is not on screen";
    EXPECT_EQ(window->_priceWithoutAds_1->GetText(), "+$400");  // a quarter of the second level's 1,600

    // Read once the level-up is behind, so its price stays out of the difference; a gain between
    // 340 and 460 passes.
    const double money = info.CurrentMoney();
    finger.Tap(CentreOf(window->_withoutAds_1->gameObject()));
    EXPECT_EQ(windows->CurrentWindow(), WindowId::None);
    EXPECT_NEAR(info.CurrentMoney() - money, 400, 60) << "the reward, and at most a truck's pay of the same frame";
}

}  // namespace
}  // namespace engine::test

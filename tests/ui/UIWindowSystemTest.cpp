/*
 * Checks the queue of windows, in which the front entry is the one on screen, together with the
 * shadow behind the windows, the back key and the show and hide events. Most tests build a small
 * system by hand from empty window objects and drive it with requests, closes and injected keys,
 * stepping frames where keys or fades need time. The last fixture boots the whole game to confirm
 * that its scene supplies the windows and that game data and real taps reach the system.
 */
#include "ui/UIWindowSystem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GDAnts.h"
#include "director/GameDirector.h"
#include "engine/Application.h"
#include "engine/input/Input.h"
#include "support/GameFixture.h"
#include "support/LogCapture.h"
#include "support/PointerDriver.h"
#include "support/WorldFixture.h"

namespace {

using engine::GameObject;

// Short names keep the tables of queues below readable.
constexpr WindowId A = WindowId::UpgradeStage;
constexpr WindowId B = WindowId::UpgradeFactory;
constexpr WindowId Q = WindowId::QuitGame;
constexpr WindowId None = WindowId::None;

class WindowSystemTest : public tw::test::WorldFixture {
protected:
    // Builds the system with a shadow and four windows inside the creation callback, so that they
    // are present before it starts. RatingPopup is left out, which gives the tests an id without a
    // window.
    void SetUp() override {
        GDAnts::SetData(GDContainer{});
        GameObject::Create("Windows", nullptr, [this](GameObject& root) {
            system = root.AddComponent<UIWindowSystem>();
            system->_shadow = GameObject::Create("Shadow", &root)->AddComponent<engine::CanvasGroup>();
            for (WindowId id : {A, B, Q, WindowId::GotMoney}) {
                system->_windows.push_back(
                    {GameObject::Create("Window" + std::to_string(static_cast<int>(id)), &root), id});
            }
        });
        // Both listeners write to one list, so the order between hide and show events can be
        // checked and not just their number.
        system->OnShowWindow +=
            [this](WindowId id) { events.push_back("show " + std::to_string(static_cast<int>(id))); };
        system->OnHideWindow +=
            [this](WindowId id) { events.push_back("hide " + std::to_string(static_cast<int>(id))); };
        events.clear();
    }

    // Exactly the current window's root is visible.
    void ExpectOnlyVisible(WindowId id) const {
        // With None no id matches, so the check then demands that all the roots are hidden.
        for (const auto& window : system->_windows) {
            EXPECT_EQ(window.Root->ActiveSelf(), window.Id == id) << static_cast<int>(window.Id);
        }
    }

    float ShadowAlpha() const { return system->_shadow->Alpha(); }
    bool ShadowShown() const { return system->_shadow->gameObject().ActiveSelf(); }

    UIWindowSystem* system = nullptr;
    std::vector<std::string> events;
};

// Back presses and releases the key in one go, while Hold leaves it down until Release. HeldFrame
// injects nothing and only runs another frame with the key in its present state.
enum class Op { Request, Close, Back, Hold, HeldFrame, Release };
struct Action {
    Op op;
    WindowId id = None;
};
// The queue includes the current window at its front, and it is empty when the current window is
// None.
struct Expect {
    Action action;
    WindowId current;
    std::vector<WindowId> queue;
};
struct Case {
    const char* name;
    std::vector<Expect> steps;
};

TEST_F(WindowSystemTest, RequestsClosesAndTheBackKeyKeepTheQueueInOrder) {
    // The back key queues Q if it is missing and moves the front window to the end, so {A, B}
    // becomes {B, Q, A}. A second press, or the next frame of a held key, gives {Q, A, B}. With Q
    // in front the key changes nothing more, so holding it cannot rotate the quit window away.
    // Closing Q brings back the window that was interrupted first.
    const Case cases[] = {
        {"two requests while idle",
         {{{Op::Request, A}, A, {A}}, {{Op::Request, B}, A, {A, B}}, {{Op::Close}, B, {B}}, {{Op::Close}, None, {}}}},
        {"a shown or queued window is not queued again",
         {{{Op::Request, A}, A, {A}},
          {{Op::Request, B}, A, {A, B}},
          {{Op::Request, A}, A, {A, B}},
          {{Op::Request, B}, A, {A, B}}}},
        {"closing with nothing shown", {{{Op::Close}, None, {}}}},
        {"back key over a window with nothing queued",
         {{{Op::Request, A}, A, {A}}, {{Op::Back}, Q, {Q, A}}, {{Op::Close}, A, {A}}, {{Op::Close}, None, {}}}},
        {"back key held over A with B queued",
         {{{Op::Request, A}, A, {A}},
          {{Op::Request, B}, A, {A, B}},
          {{Op::Hold}, B, {B, Q, A}},
          {{Op::HeldFrame}, Q, {Q, A, B}},
          {{Op::HeldFrame}, Q, {Q, A, B}},
          {{Op::HeldFrame}, Q, {Q, A, B}},
          {{Op::Release}, Q, {Q, A, B}},
          {{Op::Close}, A, {A, B}}}},
        {"back key pressed twice over A with B queued",
         {{{Op::Request, A}, A, {A}},
          {{Op::Request, B}, A, {A, B}},
          {{Op::Back}, B, {B, Q, A}},
          {{Op::Back}, Q, {Q, A, B}},
          {{Op::Back}, Q, {Q, A, B}},
          {{Op::Close}, A, {A, B}}}},
        {"back key with no window", {{{Op::Back}, Q, {Q}}}},
        {"back key held with nothing queued",
         {{{Op::Hold}, Q, {Q}},
          {{Op::HeldFrame}, Q, {Q}},
          {{Op::HeldFrame}, Q, {Q}},
          {{Op::Release}, Q, {Q}},
          {{Op::Close}, None, {}}}},
        {"back key released and held again over a window",
         {{{Op::Request, A}, A, {A}},
          {{Op::Hold}, Q, {Q, A}},
          {{Op::Release}, Q, {Q, A}},
          {{Op::Close}, A, {A}},
          {{Op::Hold}, Q, {Q, A}},
          {{Op::Release}, Q, {Q, A}}}},
    };
    // All cases share one system, so the queue is drained before a case starts. Without that,
    // windows left over from the previous case would shift its expected queues.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        while (system->CurrentWindow() != None) system->RequestToHideCurrentWindow();
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            const auto& step = c.steps[i];
            switch (step.action.op) {
                case Op::Request: system->RequestToShowWindow(step.action.id); break;
                case Op::Close: system->RequestToHideCurrentWindow(); break;
                case Op::Back:
                    engine::Input::InjectBackKey();
                    // The injected key has an effect only once a frame runs, unlike requests and
                    // closes, which act at once.
                    Step();
                    break;
                case Op::Hold:
                    engine::Input::InjectBackKeyDown();
                    Step();
                    break;
                case Op::HeldFrame: Step(); break;
                case Op::Release:
                    engine::Input::InjectBackKeyUp();
                    Step();
                    break;
            }
            EXPECT_EQ(system->CurrentWindow(), step.current);
            EXPECT_EQ(system->Queue(), step.queue);
            ExpectOnlyVisible(step.current);
        }
    }
}

TEST_F(WindowSystemTest, ACloseHidesBeforeTheNextWindowShowsAndListenersMayRequestInside) {
    // The listener adds a window in the middle of a close, at the moment when the system is
    // between two windows.
    system->OnHideWindow += [this](WindowId id) {
        if (id == A) system->RequestToShowWindow(WindowId::GotMoney);
    };
    system->RequestToShowWindow(A);
    system->RequestToShowWindow(B);
    system->RequestToHideCurrentWindow();
    // B was queued earlier, so it is shown next and GotMoney lines up behind it. Requesting B
    // while A was showing raised no event, which is why its show entry comes after the hide of A.
    EXPECT_EQ(events, (std::vector<std::string>{"show 1", "hide 1", "show 2"}));
    EXPECT_EQ(system->Queue(), (std::vector<WindowId>{B, WindowId::GotMoney}));
}

// The second request adds no queue entry but replaces the amount, so 25 is shown and the 10 is
// dropped rather than added.
TEST_F(WindowSystemTest, GotMoneyRequestedTwiceShowsOnceWithTheSecondAmount) {
    system->RequestToShowWindow(A);
    system->ShowGotMoney(10);
    system->ShowGotMoney(25);
    EXPECT_EQ(system->Queue(), (std::vector<WindowId>{A, WindowId::GotMoney}));
    system->RequestToHideCurrentWindow();
    EXPECT_EQ(system->CurrentWindow(), WindowId::GotMoney);
    EXPECT_EQ(system->GotMoneyAmount(), 25);
}

TEST_F(WindowSystemTest, AWindowThatIsNotInTheSceneIsLoggedAndNeverBlocksTheQueue) {
    // The capture must exist before the lookups, whose errors it collects.
    LogCapture log;
    // The lookup logs an error as well as returning null, so this call and the request below
    // account for one line each.
    EXPECT_EQ(system->GetWindowData(WindowId::RatingPopup), nullptr);
    system->RequestToShowWindow(WindowId::RatingPopup);
    system->RequestToShowWindow(A);
    // The failed request left nothing in the queue, so A is shown immediately.
    EXPECT_EQ(system->CurrentWindow(), A);
    EXPECT_EQ(system->Queue(), (std::vector<WindowId>{A}));
    EXPECT_EQ(log.Lines(engine::LogLevel::Error),
              (std::vector<std::string>{"#5kjf Not found window.", "#5kjf Not found window."}));
}

TEST_F(WindowSystemTest, TheShadowFadesInAndIsHiddenAboutAFifthOfASecondAfterTheLastClose) {
    EXPECT_FALSE(ShadowShown());
    system->RequestToShowWindow(A);
    EXPECT_TRUE(ShadowShown());
    RunFor(0.3);
    EXPECT_EQ(ShadowAlpha(), 1);

    system->RequestToHideCurrentWindow();
    // At 0.1 seconds the fade is under way and the shadow object must still be active. The further
    // 0.15 seconds bring the total to 0.25, by which time it is transparent and switched off.
    RunFor(0.1);
    EXPECT_TRUE(ShadowShown());
    EXPECT_GT(ShadowAlpha(), 0);
    EXPECT_LT(ShadowAlpha(), 1);
    RunFor(0.15);
    EXPECT_EQ(ShadowAlpha(), 0);
    EXPECT_FALSE(ShadowShown());
}

TEST_F(WindowSystemTest, TheShadowStaysUpBetweenQueuedWindows) {
    system->RequestToShowWindow(A);
    system->RequestToShowWindow(B);
    RunFor(0.3);
    system->RequestToHideCurrentWindow();
    // The alpha is compared on each frame, because a short dip while one window replaces another
    // would be missed by a single check at the end.
    for (int frame = 0; frame < 20; ++frame) {
        Step();
        EXPECT_EQ(ShadowAlpha(), 1);
    }
    EXPECT_TRUE(ShadowShown());
}

TEST_F(WindowSystemTest, QuitGameAsksTheApplicationToQuit) {
    system->QuitGame();
    EXPECT_TRUE(engine::Application::IsQuitRequested());
}

class WindowsInGameTest : public tw::test::GameFixture {};

TEST_F(WindowsInGameTest, OpeningAStageShowsTheNewStageWindowWithItsNumber) {
    BootIntoGame();
    auto* system = GameDirector::Instance()->UIWindowSystem();
    ASSERT_NE(system, nullptr);
    while (system->CurrentWindow() != None) system->RequestToHideCurrentWindow();
    // Only the game data is changed here; the window has to come from the system's reaction to it.
    // The queue was emptied first, since otherwise the new window would wait behind another.
    GDAnts::Data().GameInfo.OpenNextStage();
    EXPECT_EQ(system->CurrentWindow(), WindowId::NewStage);
    EXPECT_EQ(system->NewStageNumber(), 1);
}

TEST_F(WindowsInGameTest, EveryWindowIsInTheSceneAndTheQuitConfirmationClosesWithoutQuitting) {
    BootIntoGame();
    auto* system = GameDirector::Instance()->UIWindowSystem();
    ASSERT_NE(system, nullptr);
    // A null result means that the scene has no window for the id, and a request for it would be
    // dropped with an error.
    for (int id : {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14}) {
        EXPECT_NE(system->GetWindowData(static_cast<WindowId>(id)), nullptr) << id;
    }
    while (system->CurrentWindow() != None) system->RequestToHideCurrentWindow();
    // Nothing is showing, so a single press puts the quit window in front at once.
    engine::Input::InjectBackKey();
    Step();
    ASSERT_EQ(system->CurrentWindow(), Q);
    auto* stay = system->GetWindowData(Q)->Root->Find("Panel/Stay");
    ASSERT_NE(stay, nullptr);
    // The tap goes through the pointer at the middle of the button, so the button must be
    // reachable on screen and wired to close the window.
    tw::test::PointerDriver::Tap(stay->Transform().Position().xy());
    EXPECT_EQ(system->CurrentWindow(), None);
    EXPECT_FALSE(engine::Application::IsQuitRequested());
}

}  // namespace

/*
 * Checks the offer to open the next stage by watching videos, and the windows that announce a new
 * stage or a money gain. The rule for the offer is first tested on plain numbers, then played
 * through in the game, where the game level brings up the offer and two finished videos open the
 * stage. The last tests request the same window twice in a row and expect the later content to
 * win.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/World.h"
#include "factory/Subject.h"
#include "ui/UIGotMoney.h"
#include "ui/UpgradeGame.h"
#include "windows/UINewStageWindow.h"
#include "windows/UnlockStageByAds.h"

namespace {

using tw::test::UpgradeGame;

TEST(UnlockStageByAdsRule, OfferedOnTheNextStageWithinTwoGameLevels) {
    struct Case {
        int stage, lastOpened, levelForOpen, gameLevel;
        bool offered;
    };
    // The rows fit two conditions: the stage is the last opened one plus 1, and its level is at
    // most 2 above the game level. With level 10, game level 8 leaves 2 and passes, while 7 leaves
    // 3 and fails. Stage 3 is only 1 level short but is not stage 2, so it fails.
    const Case cases[] = {
        {2, 1, 10, 8, true},                          // two levels short
        {2, 1, 10, 9, true},   {2, 1, 10, 7, false},  // three levels short
        {3, 1, 15, 14, false},                        // not the next stage
        {1, 1, 5, 5, false},                          // already the last open one
        {2, 1, 10, 12, true},                         // past its level but not opened yet
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UnlockStageByAds::IsOffered(c.stage, c.lastOpened, c.levelForOpen, c.gameLevel), c.offered)
            << "stage " << c.stage << " at game level " << c.gameLevel;
    }
}

class UnlockGame : public UpgradeGame {
protected:
    // The stage must carry a child of this name with the component on it, because both lookups are
    // dereferenced directly.
    static UnlockStageByAds& OfferOn(int stage) {
        return *StageAt(stage).gameObject().Find("UnlockStageByAds")->GetComponent<UnlockStageByAds>();
    }
};

TEST_F(UnlockGame, TwoVideosOpenTheStageAndItsWindowFollows) {
    Info().OpenNextStage();  // stages 0 and 1 open
    Windows().RequestToHideCurrentWindow();
    Info().SetCurrentGameLevel(7);
    Step();
    auto& offer = OfferOn(2);
    EXPECT_FALSE(Shown(offer._root));
    // Hidden at 7 and shown at 8 puts stage 2's own level at 10 under the two-level rule. No step
    // is run in between, so the offer has to react to the level change itself.
    Info().SetCurrentGameLevel(8);
    ASSERT_TRUE(Shown(offer._root));
    EXPECT_EQ(TextOf(offer._adsCounterText), "0/2");
    EXPECT_FALSE(Shown(offer._block));
    EXPECT_FALSE(Shown(OfferOn(3)._root));

    // No video ready: the counter stays, the button is covered and off.
    Ads().TurnDebugReadingAds();
    EXPECT_TRUE(Shown(offer._block));
    EXPECT_FALSE(offer._button->Interactable());
    // The same call flips the debug setting back. The button has to be usable again before the
    // clicks below.
    Ads().TurnDebugReadingAds();
    EXPECT_TRUE(offer._button->Interactable());

    offer.OnClickWatch();
    // The counter is checked once the reward is closed: the first video gives 1/2 and leaves the
    // stage shut, the second opens it.
    Ads().CloseTestReward();
    EXPECT_EQ(TextOf(offer._adsCounterText), "1/2");
    EXPECT_FALSE(Info().IsOpenedStage(2));
    offer.OnClickWatch();
    Ads().CloseTestReward();
    EXPECT_TRUE(Info().IsOpenedStage(2));
    EXPECT_FALSE(offer.gameObject().ActiveSelf());
    EXPECT_EQ(Windows().CurrentWindow(), WindowId::NewStage);
    auto& window = dynamic_cast<UINewStageWindow&>(*Windows()._newStageWindow);
    EXPECT_EQ(TextOf(window._text), "NEW STAGE!\nYou opened " + StageAt(2).StageBox().StageData.NameSubject + "!");
}

TEST_F(UnlockGame, AStageOpenedByLevelWhileAVideoRunsIsNotFollowedByAnother) {
    Info().SetCurrentGameLevel(4);
    Step();
    auto& offer = OfferOn(1);
    ASSERT_TRUE(Shown(offer._root));
    offer.OnClickWatch();
    Ads().CloseTestReward();
    offer.OnClickWatch();
    Info().OpenNextStage();  // the game level opened stage 1 meanwhile
    Ads().CloseTestReward();
    // Stage 1 is already open when the second reward arrives. If that reward simply opened the
    // next stage, the result here would be 2.
    EXPECT_EQ(Info().GetLastOpenedStage(), 1);
}

TEST_F(UpgradeGame, TheNewStageWindowKeepsOnlyTheLastStagesSubject) {
    Windows().ShowNewStageWindow(1);
    Windows().ShowNewStageWindow(2);
    Step();
    auto& window = dynamic_cast<UINewStageWindow&>(*Windows()._newStageWindow);
    ASSERT_EQ(Windows().CurrentWindow(), WindowId::NewStage);
    int subjects = 0;
    for (const auto& child : window._subjectDefault->Parent()->Children()) {
        // Children already marked as destroyed are skipped, so the subject of the first request
        // does not count if it is still listed.
        if (!child->IsDestroyed() && child->GetComponent<Subject>()) ++subjects;
    }
    EXPECT_EQ(subjects, 1);
    auto* subject = window.Subject()->GetComponent<Subject>();
    EXPECT_TRUE(subject->_preview->gameObject().ActiveInHierarchy());
    // The ant must remain the last sibling even after a subject has been added under the same
    // parent.
    EXPECT_EQ(window._antDefault->gameObject().SiblingIndex(),
              static_cast<int>(window._antDefault->gameObject().Parent()->ChildCount()) - 1);
    EXPECT_EQ(TextOf(window._text), "NEW STAGE!\nYou opened " + StageAt(2).StageBox().StageData.NameSubject + "!");
    window.OnClickOkey();
    EXPECT_EQ(Windows().CurrentWindow(), WindowId::None);
}

TEST_F(UpgradeGame, TheGotMoneyWindowShowsTheLastAmount) {
    OpenFactoryWindow();
    // Both requests are made while the factory window is open, and the money window is current
    // once that one is hidden. The 1500 is replaced before it is seen, and 2,500,000 is written in
    // thousands as $2,500K.
    Windows().ShowGotMoney(1500);
    Windows().ShowGotMoney(2'500'000);
    Windows().RequestToHideCurrentWindow();
    EXPECT_EQ(Windows().CurrentWindow(), WindowId::GotMoney);
    EXPECT_EQ(TextOf(Windows()._gotMoneyWindow->_moneyInfoText), "Yeah you got\n+$2,500K");
}

}  // namespace

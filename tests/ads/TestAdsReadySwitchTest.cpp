// The testers' "ready" switch where they meet it: the chip at the foot of the screen and the switch on
// the placeholder video, tapped in the real game scene.
#include <gtest/gtest.h>

#include "ads/TestAdsPanel.h"
#include "ads/TestAdsReadySwitch.h"
#include "support/PointerDriver.h"
#include "ui/UpgradeGame.h"

namespace {

using tw::test::PointerDriver;

class ReadySwitch : public tw::test::UpgradeGame {
protected:
    // The chip hangs beside the adverts' object, under its parent, and not inside the reward
    // panel, so it can be tapped while no advert is showing.
    static engine::GameObject& Corner() { return *Ads().gameObject().Parent()->Find("TestAdsCorner/ReadySwitch"); }
    static engine::GameObject& OnRewardPanel() { return *Ads()._rootTestAdsReward->Find("ReadySwitch"); }
    static std::string Caption(engine::GameObject& control) {
        return control.GetComponent<TestAdsReadySwitch>()->_caption->GetText();
    }
    static void TapOn(engine::GameObject& object) { PointerDriver::Tap(object.Transform().Position().xy()); }
};

// One tap must turn off rewarded videos and interstitials together, and a second tap on the same
// chip must bring them back.
TEST_F(ReadySwitch, TheCornerChipRefusesEveryAdvertAndGivesThemBack) {
    ASSERT_TRUE(Corner().ActiveInHierarchy()) << "test mode is the default";
    EXPECT_EQ(Caption(Corner()), TestAdsReadySwitch::kReadyCaption);
    TapOn(Corner());
    EXPECT_FALSE(Ads().IsRewardReady());
    EXPECT_FALSE(Ads().IsInterReady());
    EXPECT_EQ(Caption(Corner()), TestAdsReadySwitch::kNotReadyCaption);
    // A show request made while adverts are refused must leave the panel hidden; the extra frame
    // gives a late opening the chance to appear before the check.
    Ads().ShowReward();
    Step();
    EXPECT_FALSE(Ads()._rootTestAdsReward->ActiveInHierarchy()) << "no video to show";
    TapOn(Corner());
    EXPECT_TRUE(Ads().IsRewardReady());
    EXPECT_EQ(Caption(Corner()), TestAdsReadySwitch::kReadyCaption);
}

TEST_F(ReadySwitch, TheSwitchOnAShowingVideoDecidesTheNextOneAndThisOnePaysOn) {
    int rewards = 0;
    Ads().SetCallbackOnceRewarded([&rewards] { ++rewards; });
    Ads().ShowReward();
    Step();
    ASSERT_TRUE(OnRewardPanel().ActiveInHierarchy());
    EXPECT_EQ(Caption(OnRewardPanel()), TestAdsReadySwitch::kReadyCaption);
    // The tap lands after ShowReward, so it must not touch the video already running: its
    // countdown goes on and its close still pays exactly once.
    TapOn(OnRewardPanel());
    EXPECT_EQ(Caption(OnRewardPanel()), TestAdsReadySwitch::kNotReadyCaption);
    EXPECT_EQ(Caption(Corner()), TestAdsReadySwitch::kNotReadyCaption) << "both switches show the one state";
    RunFor(5.0);
    auto& panel = *Ads()._rootTestAdsReward->GetComponent<TestAdsPanel>();
    TapOn(panel._closeButton->gameObject());
    EXPECT_EQ(rewards, 1);
    // The refusal outlives the paid close, which must not reset the switch.
    EXPECT_FALSE(Ads().IsRewardReady());
}

}  // namespace

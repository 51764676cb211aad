/*
 * Puts a bot into the real game scene, hands it a policy and a sum of money, and checks what it
 * did after a few seconds. The money is set and frames are stepped before the bot is added, so the
 * offers are already up at its first look. Results are read from the game state and from the bot's
 * own counters.
 */
#include <gtest/gtest.h>

#include "autoplay/Autoplay.h"
#include "autoplay/AutoplayBot.h"
#include "factory/FactoryManager.h"
#include "ui/UpgradeGame.h"

namespace {

// The real game scene with a bot that looks in every second; it plays by taps on the real controls.
class AutoplayBotTest : public tw::test::UpgradeGame {
protected:
    // The policy is taken by value, so shortening the look interval leaves the named preset as it
    // was.
    autoplay::AutoplayBot& AddBot(autoplay::Policy policy) {
        policy.lookEverySeconds = 1;
        auto* bot = engine::GameObject::Create("AutoplayBot")->AddComponent<autoplay::AutoplayBot>();
        bot->SetPolicy(policy);
        return *bot;
    }
    static autoplay::Policy Named(const char* name) { return *autoplay::PolicyNamed(name); }
};

TEST_F(AutoplayBotTest, TakesTheLevelUpWhenItIsOfferedAndItsReward) {
    const double need = GameBalance().GetLevelNeedMoney(1);
    // The level-up is measured from the total earned at the last one, so exactly the needed sum on
    // top of it brings up the button.
    Info().SetAllMoney(Info().AllMoneyForLastLevelUp() + need);
    StepFrames(2);
    ASSERT_TRUE(Director().FactoryManager()->_levelUpButton->ActiveSelf());
    AddBot(Named("casual"));
    RunFor(6);
    EXPECT_EQ(Info().CurrentGameLevel(), 1);
    EXPECT_EQ(autoplay::Counted().levelUps, 1);
    EXPECT_NE(Windows().CurrentWindow(), WindowId::BonusLevelUp) << "the reward window was answered";
    // The reward window must not be waiting in the queue either, or it would open later.
    for (WindowId queued : Windows().Queue()) EXPECT_NE(queued, WindowId::BonusLevelUp);
}

TEST_F(AutoplayBotTest, CasualBuysTheCheapestUpgradeItCanPay) {
    const double stagePrice = GameBalance().GetPriceUpgradeStage(0);
    // The case only means something while the stage is the cheaper buy, so a balance change that
    // reverses this stops the test here.
    ASSERT_LT(stagePrice, GameBalance().GetPriceUpgradeOfFactory(1));
    Info().SetCurrentMoney(stagePrice + 1);  // the stage, not twice, not the factory
    StepFrames(2);
    AddBot(Named("casual"));
    RunFor(4);
    EXPECT_EQ(Info().GetLevel(0), 1);
    EXPECT_EQ(Info().CurrentFactoryLevel(), 0);
    EXPECT_EQ(autoplay::Counted().upgradesBought, 1);
    EXPECT_EQ(Windows().CurrentWindow(), WindowId::None) << "the upgrade window was closed again";
}

TEST_F(AutoplayBotTest, IdleNeverTouchesTheGame) {
    // Money for upgrades and a level-up on offer leave the policy as the only reason to do
    // nothing.
    Info().SetCurrentMoney(1e9);
    Info().SetAllMoney(Info().AllMoneyForLastLevelUp() + GameBalance().GetLevelNeedMoney(1));
    StepFrames(2);
    const int stageLevel = Info().GetLevel(0);
    AddBot(Named("idle"));
    RunFor(5);
    EXPECT_EQ(Info().CurrentGameLevel(), 0);
    EXPECT_EQ(Info().GetLevel(0), stageLevel);
    EXPECT_EQ(Info().CurrentFactoryLevel(), 0);
}

}  // namespace

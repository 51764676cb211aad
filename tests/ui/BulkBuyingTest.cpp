/*
 * Checks the bulk choice of the stage and factory windows: what a purchase of one, ten or the most
 * levels costs, how many levels it buys and which price the button shows. The parameterized test
 * plays each case twice from the same level and money, once in bulk and once level by level, and
 * compares what is left. The fixture's helpers pick the factory or stage 0 by the case, so one
 * test body serves both windows. The last test covers the stored choice that the two windows
 * share.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/QuillonOther.h"
#include "engine/Settings.h"
#include "support/PointerDriver.h"
#include "ui/UpgradeGame.h"
#include "windows/BulkPurchase.h"

namespace {

using tw::test::PointerDriver;

// The x and y of an object's position serve as the canvas point to tap.
engine::Vec2 at(const engine::GameObject& object) { return object.Transform().Position().xy(); }

// Below zero, so it cannot be mistaken for a real number of levels.
constexpr int kPlenty = -1;

// One purchase: where it starts, what the money covers and what must come of it. shownLevels
// counts only when levelsBought is 0.
struct BulkCase {
    const char* name;
    bool factory;
    int startLevel;
    BulkAmount amount;
    int payFor;  // the money covers this many levels and half the next one; kPlenty: any number
    int levelsBought;
    int shownLevels = 0;  // when none is bought: the levels whose price the button shows
};

class BulkBuying : public tw::test::UpgradeGame, public ::testing::WithParamInterface<BulkCase> {
protected:
    static int Level() { return GetParam().factory ? Info().CurrentFactoryLevel() : Info().GetLevel(0); }
    static void SetLevel(int level) {
        if (GetParam().factory)
            Info().SetCurrentFactoryLevel(level);
        else
            Info().SetLevel(0, level);
    }
    static double PriceFrom(int level) {
        // The factory's price is looked up by the level being reached, the stage's by the level
        // being left: from level 3 the factory asks for 4, the stage for 3.
        return GetParam().factory ? GameBalance().GetPriceUpgradeOfFactory(level + 1)
                                  : GameBalance().GetPriceUpgradeStage(0, level);
    }
    static double PricesFrom(int level, int levels) {
        double sum = 0;
        for (int i = 0; i < levels; ++i) sum += PriceFrom(level + i);
        return sum;
    }
    static double StartMoney() {
        const auto& c = GetParam();
        if (c.payFor == kPlenty) return 1e15;  // more than every level to the top, with whole cents left
        // The extra half price leaves money over that must not buy a level. With payFor 9 from
        // level 4 this is the prices from levels 4 to 12 plus half the one from 13.
        return PricesFrom(c.startLevel, c.payFor) + PriceFrom(c.startLevel + c.payFor) / 2;
    }
    // Opens the window (again, if a purchase up to the top level closed it) and taps an amount.
    static void OpenAndChoose(BulkAmount amount) {
        if (GetParam().factory && Windows().CurrentWindow() != WindowId::UpgradeFactory) OpenFactoryWindow();
        if (!GetParam().factory && Windows().CurrentWindow() != WindowId::UpgradeStage) OpenStageWindow(0);
        // The amount's enum value is also the index of its button.
        PointerDriver::Tap(at(Choice()._buttons[static_cast<std::size_t>(amount)]->gameObject()));
    }
    static UIBulkChoice& Choice() {
        return GetParam().factory ? *FactoryWindow()._bulkChoice : *StageWindow()._bulkChoice;
    }
    static std::string PriceText() {
        return TextOf(GetParam().factory ? FactoryWindow()._priceUpgrade : StageWindow()._priceUpgrade);
    }
    static void TapUpgrade() {
        const auto& button = GetParam().factory ? FactoryWindow()._buttonUpgrade : StageWindow()._buttonUpgrade;
        PointerDriver::Tap(at(button->gameObject()));
    }
};

TEST_P(BulkBuying, ChargesExactlyWhatTheSinglePurchasesWould) {
    const auto& c = GetParam();
    SetLevel(c.startLevel);
    Info().SetCurrentMoney(StartMoney());
    OpenAndChoose(c.amount);
    // Read before the tap, because a purchase moves the window on to the next price.
    const std::string shown = PriceText();
    TapUpgrade();
    const double bulkMoney = Info().CurrentMoney();
    EXPECT_EQ(Level(), c.startLevel + c.levelsBought);

    // Level and money go back to the start, so both runs begin alike.
    SetLevel(c.startLevel);
    Info().SetCurrentMoney(StartMoney());
    // The bulk amount chosen in the first run is still in force, so One has to be tapped before
    // buying singly.
    OpenAndChoose(BulkAmount::One);
    for (int i = 0; i < c.levelsBought; ++i) TapUpgrade();
    ASSERT_EQ(Level(), c.startLevel + c.levelsBought);
    // Compared without a tolerance: the bulk purchase must match the single ones down to the
    // rounding of the doubles.
    EXPECT_EQ(bulkMoney, Info().CurrentMoney());
    const double sum = StartMoney() - Info().CurrentMoney();
    // When levels were bought, the price shown must be what the single purchases cost together.
    // When none could be, the button still shows a price: that of ten levels for Ten, of one for
    // Max.
    if (c.levelsBought > 0)
        EXPECT_EQ(shown, "$" + QuillonUtils::Other::SetStringNumberInFormatK(sum, false, false));
    else
        EXPECT_EQ(shown, "$" + QuillonUtils::Other::SetStringNumberInFormatK(PricesFrom(c.startLevel, c.shownLevels),
                                                                             false, false));
}

// Near a top the purchase is cut short: the stage goes from 25 to 30 and the factory from 95 to
// 100. Ten is all or nothing when money is what runs out, so funds for nine and a half levels buy
// none, while Max with funds for 37 and a half buys 37.
INSTANTIATE_TEST_SUITE_P(Amounts, BulkBuying,
                         ::testing::Values(BulkCase{"OneLevel", false, 0, BulkAmount::One, kPlenty, 1},
                                           BulkCase{"TenInTheMiddle", true, 3, BulkAmount::Ten, kPlenty, 10},
                                           BulkCase{"TenNearTheStageTop", false, 25, BulkAmount::Ten, kPlenty, 5},
                                           BulkCase{"TenNearTheFactoryTop", true, 95, BulkAmount::Ten, kPlenty, 5},
                                           BulkCase{"TenUnaffordable", false, 4, BulkAmount::Ten, 9, 0, 10},
                                           BulkCase{"MaxWithMoneyForNone", false, 4, BulkAmount::Max, 0, 0, 1},
                                           BulkCase{"MaxWithMoneyForOne", false, 4, BulkAmount::Max, 1, 1},
                                           BulkCase{"MaxWithMoneyForMany", true, 10, BulkAmount::Max, 37, 37},
                                           BulkCase{"MaxStopsAtTheTop", false, 2, BulkAmount::Max, kPlenty, 28}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

class BulkChoice : public tw::test::UpgradeGame {};

TEST_F(BulkChoice, StartsAtOneAndTheChoiceIsStoredAndSharedByBothWindows) {
    EXPECT_EQ(BulkPurchase::Chosen(), BulkAmount::One);
    // Enough for every level, so money does not limit the price shown.
    Info().SetCurrentMoney(1e30);
    OpenStageWindow(0);
    const std::string one = TextOf(StageWindow()._priceUpgrade);
    // The third button, index 2, is also the value expected in the settings.
    PointerDriver::Tap(at(StageWindow()._bulkChoice->_buttons[2]->gameObject()));
    EXPECT_EQ(engine::Settings::GetInt(BulkPurchase::SettingKey), 2);
    EXPECT_NE(TextOf(StageWindow()._priceUpgrade), one);
    Windows().RequestToHideCurrentWindow();
    OpenFactoryWindow();
    // The factory window is opened with no new tap, so showing the price of all levels from 0 to
    // the top proves that it took over the choice made in the stage window.
    const double all = [] {
        double sum = 0;
        for (int level = 0; level < GameBalance().GetNumberOfLevelsForFactory(); ++level)
            sum += GameBalance().GetPriceUpgradeOfFactory(level + 1);
        return sum;
    }();
    EXPECT_EQ(TextOf(FactoryWindow()._priceUpgrade),
              "$" + QuillonUtils::Other::SetStringNumberInFormatK(all, false, false));
}

}  // namespace

#include "core/BoxInfoForFactory.h"
#include "factory/Factory.h"
#include "factory/FactoryFixture.h"

namespace tw::test {
namespace {

class LoadDockTest : public FactoryFixture {};

TEST_F(LoadDockTest, TheLoadDockSurvivesASaveAndAReload) {
    BuildFactory();
    auto* factory = Find<Factory>();
    factory->AddBox(BoxInfoForFactory(0, 12.5));
    factory->AddBox(BoxInfoForFactory(3, 1.25e21));
    ASSERT_TRUE(GDAnts::Save());

    GDAnts::SetData(GDContainer{});
    GDAnts::Load();
    const auto& dock = GDAnts::Data().GameInfo.BoxInfoForFactory;
    ASSERT_EQ(dock.size(), 2u);
    EXPECT_EQ(dock[1].StageIndex, 3);
    EXPECT_DOUBLE_EQ(dock[1].PriceOfBox(), 1.25e21);

    // A factory built on the reloaded progress counts the dock again.
    canvas->SetActive(false);
    BuildFactory();
    factory = Find<Factory>();
    EXPECT_DOUBLE_EQ(factory->SumPriceOfBoxes(), 12.5 + 1.25e21);
    EXPECT_EQ(factory->_countBoxes->GetText(), "2");
}

// A truck of 8 takes the oldest boxes first, each paying its own price, and the rest wait in their order.
TEST_F(LoadDockTest, ATruckTakesTheOldestBoxesFirst) {
    BuildFactory();
    auto* factory = Find<Factory>();
    for (int box = 0; box < 10; ++box) factory->AddBox(BoxInfoForFactory(box, static_cast<double>(1 << box)));
    const double money = GDAnts::Data().GameInfo.CurrentMoney();
    const auto& dock = GDAnts::Data().GameInfo.BoxInfoForFactory;

    ASSERT_GE(FramesUntil([&] { return dock.size() == 2; }), 0);
    EXPECT_DOUBLE_EQ(GDAnts::Data().GameInfo.CurrentMoney() - money, 255);
    EXPECT_EQ(dock[0].StageIndex, 8);
    EXPECT_EQ(dock[1].StageIndex, 9);
    EXPECT_DOUBLE_EQ(factory->SumPriceOfBoxes(), 256 + 512);
    EXPECT_EQ(factory->_countBoxes->GetText(), "2");

    // Boxes that arrive meanwhile queue behind them.
    factory->AddBox(BoxInfoForFactory(3, 1000));
    EXPECT_EQ(dock.back().StageIndex, 3);
    EXPECT_EQ(dock.front().StageIndex, 8);
}

}  // namespace
}  // namespace tw::test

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

}  // namespace
}  // namespace tw::test

#include <cmath>

#include "content/Layout.h"
#include "content/StageTemplate.h"
#include "factory/Box.h"
#include "factory/BoxManager.h"
#include "factory/ClawsMover.h"
#include "factory/Conveyour.h"
#include "factory/FactoryFixture.h"

namespace tw::test {
namespace {

class BoxManagerTest : public FactoryFixture {
protected:
    // A stage's box manager at the given stage level, its first box open and loading.
    BoxManager& OpenStage(int level) {
        BuildFactory();
        GDAnts::Data().GameInfo.SetLevel(0, level);
        BoxManager* manager = nullptr;
        {
            engine::World::BuildScope scope;
            auto* stage = engine::GameObject::Create("Stage", canvas);
            stage->Transform().localPosition = {content::layout::kStageColumn.Center().x, 240, 0};
            content::StageTemplateWiring wiring{Find<ClawsMover>(), Find<Conveyour>()};
            manager = content::BuildBoxManager(*stage, wiring, content::StageClipSet::Build());
        }
        manager->Init(nullptr, 0);
        EXPECT_GE(FramesUntil([&] { return manager->IsAllowToLoadBox(); }), 0);
        return *manager;
    }

    static bool closing(const Box& box) { return box._animation->IsPlaying(box._boxClose->Name()); }
};

struct CloseCase {
    int level;  // the stage level sets the box capacity: 1 at level 0, else the level
    int capacity;
    float delay;
};

class BoxClosingTest : public BoxManagerTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(BoxClosingTest, ClosesOnlyAfterTheLastSubjectHasLanded) {
    const CloseCase c = GetParam();
    auto& manager = OpenStage(c.level);
    Box* box = manager.CurrentBox();
    ASSERT_EQ(box->Capacity(), c.capacity);
    for (int i = 0; i < c.capacity; ++i) {
        ASSERT_GE(FramesUntil([&] { return manager.IsAllowToLoadBox(); }), 0);
        EXPECT_FALSE(closing(*box));
        manager.AddSubject(c.delay);
    }
    EXPECT_FALSE(box->IsLoading());
    EXPECT_FALSE(manager.IsAllowToLoadBox());
    const int frames = FramesUntil([&] { return closing(*box); });
    EXPECT_NEAR(frames, std::lround(c.delay * 60), 1);

    // Closed, it slides onto the empty lift and the next box of the pool opens in that frame.
    ASSERT_GE(FramesUntil([&] { return manager.CurrentBox() != box; }), 0);
    ASSERT_NE(manager.CurrentBox(), nullptr);
    EXPECT_TRUE(box->_animation->IsPlaying(box->_shiftRight->Name()));
}

INSTANTIATE_TEST_SUITE_P(Capacities, BoxClosingTest, ::testing::Values(CloseCase{0, 1, 0.1f}, CloseCase{3, 3, 1.0f}));

class ThrowSpacingTest : public BoxManagerTest, public ::testing::WithParamInterface<float> {};

TEST_P(ThrowSpacingTest, ThrowsAreAQuarterOfTheThrowTimeApart) {
    const float delay = GetParam();
    auto& manager = OpenStage(10);
    manager.AddSubject(delay);
    EXPECT_FALSE(manager.IsAllowToLoadBox());
    const int frames = FramesUntil([&] { return manager.IsAllowToLoadBox(); });
    EXPECT_NEAR(frames, std::ceil(delay * 0.25 * 60), 1);
}

INSTANTIATE_TEST_SUITE_P(ThrowTimes, ThrowSpacingTest, ::testing::Values(0.1f, 1.0f, 2.0f));

TEST_F(BoxManagerTest, AFullBoxRidesTheLiftIntoTheLoadDockAndIsPaidWhenPushed) {
    auto& manager = OpenStage(0);
    auto& info = GDAnts::Data().GameInfo;
    const double moneyBefore = info.AllMoney();
    manager.AddSubject(0.1f);
    // 1200 units at 50 per second, after the closing and the slide.
    const int frames = FramesUntil([&] { return info.AllMoney() > moneyBefore; }, 60 * 40);
    ASSERT_GE(frames, 60 * 24);
    EXPECT_DOUBLE_EQ(info.AllMoney() - moneyBefore, 10);  // one subject of value 10 in a box of capacity 1
}

}  // namespace
}  // namespace tw::test

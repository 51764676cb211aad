// Where the game's parts stand and what is drawn over what, in the real game scene: the stage's upgrade
// button over the ants waiting under it, the unlock offer on its own stage, the prices of the boxes
// pushed into the truck below the top bar.
#include <gtest/gtest.h>

#include <vector>

#include "content/Layout.h"
#include "core/GDAnts.h"
#include "director/GameDirector.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/Graphic.h"
#include "factory/PriceBoxShower.h"
#include "stages/Ant.h"
#include "stages/Stage.h"
#include "stages/StageManager.h"
#include "support/GameFixture.h"
#include "ui/ButtonUpgrade.h"
#include "windows/UnlockStageByAds.h"

namespace tw::test {
namespace {

using engine::GameObject;

// An axis-aligned rectangle with y growing upwards. The comparisons are strict, so boxes that
// share an edge do not overlap: 0..10 beside 10..20 fails on 10 < 10.
struct Box2 {
    float left, bottom, right, top;
    bool Overlaps(const Box2& o) const { return left < o.right && o.left < right && bottom < o.top && o.bottom < top; }
};

// Takes corners 0 and 2 as the bottom left and top right, which describes the whole rectangle as
// long as the object is not rotated.
Box2 boundsOf(const GameObject& object) {
    engine::Vec2 c[4];
    object.Transform().GetWorldCorners(c);
    return {c[0].x, c[0].y, c[2].x, c[2].y};
}

// Climbs the parent chain starting at the object itself, so root counts as within itself; a null
// object gives false.
bool isWithin(const GameObject* object, const GameObject& root) {
    for (; object; object = object->Parent()) {
        if (object == &root) return true;
    }
    return false;
}

class SceneLayoutTest : public GameFixture {};

TEST_F(SceneLayoutTest, TheStagesUpgradeButtonIsDrawnOverItsAntsAndTheirSubjects) {
    BootIntoGame();
    Step();
    Stage* stage = GameDirector::Instance()->StageManager()->GetStage(0);
    ASSERT_NE(stage, nullptr);
    ASSERT_FALSE(stage->Ants().empty());
    const GameObject& button = stage->_buttonUpgrade->gameObject();
    // Positions in drawing order, with -1 for not met. lastAnt moves on to the latest ant graphic
    // while firstButton stays at the earliest button graphic: ants at 5 and 9 with the button at
    // 12 and 13 compare 12 > 9.
    int lastAnt = -1, firstButton = -1, order = 0;
    engine::ForEachGraphic(false, [&](const engine::GraphicVisit& v) {
        const GameObject* at = &v.graphic.gameObject();
        for (const auto& ant : stage->Ants()) {
            if (ant && isWithin(at, ant->gameObject())) lastAnt = order;
        }
        if (firstButton < 0 && isWithin(at, button)) firstButton = order;
        ++order;
    });
    // Without this an ant that drew nothing would leave -1, and any button position would pass.
    ASSERT_GE(lastAnt, 0);
    ASSERT_GE(firstButton, 0);
    EXPECT_GT(firstButton, lastAnt) << "an ant or its subject is drawn over the UP button";
}

TEST_F(SceneLayoutTest, TheUnlockOfferStaysOnItsStageClearOfTheGroundAndTheCaption) {
    // Set before booting, so that the scene comes up with this level already in the game data.
    GDAnts::Data().GameInfo.SetCurrentGameLevel(4);  // one level short of the second stage: offered
    BootIntoGame();
    Step();
    Stage* stage = GameDirector::Instance()->StageManager()->GetStage(1);
    ASSERT_NE(stage, nullptr);
    auto* offer = stage->gameObject().GetComponentInChildren<UnlockStageByAds>(true);
    ASSERT_NE(offer, nullptr);
    ASSERT_TRUE(offer->_root->ActiveInHierarchy()) << "the offer is not shown: the check says nothing";
    const Box2 panel = boundsOf(*offer->_root);
    const Box2 own = boundsOf(stage->gameObject());
    // The offer is held to its stage by height; its sides are not compared.
    EXPECT_GE(panel.bottom, own.bottom);
    EXPECT_LE(panel.top, own.top);
    for (const char* part : {"Ground", "NameOfSubject"}) {
        const GameObject* other = stage->gameObject().Find(part);
        ASSERT_NE(other, nullptr) << part;
        EXPECT_FALSE(panel.Overlaps(boundsOf(*other))) << "the offer lies over the stage's " << part;
    }
}

// Pushes as fast as a tapped truck at the first factory level takes them, one every 0.2 s.
TEST_F(SceneLayoutTest, BoxPricesStackBelowTheTopBarAndDoNotCoverEachOther) {
    BootIntoGame();
    auto* shower = engine::World::Get().FindObjectOfType<PriceBoxShower>();
    ASSERT_NE(shower, nullptr);
    const auto& labels = shower->PriceBuffer();
    for (int push = 0; push < 12; ++push) {
        // Twelve frames of 1/60 s follow each push, which makes the 0.2 s between pushes.
        shower->AddPrice(21100 + push, false);
        for (int frame = 0; frame < 12; ++frame) {
            Step(1.0 / 60);
            std::vector<Box2> shown;
            for (const auto& label : labels) {
                // Labels that are not showing have no place on screen to check.
                if (!label || !label->gameObject().ActiveInHierarchy()) continue;
                const Box2 at = boundsOf(label->gameObject());
                // Checked on every frame, so a price may not pass under the bar even while it
                // moves.
                EXPECT_LE(at.top, content::layout::kTopBar.y) << "a price runs under the top bar";
                shown.push_back(at);
            }
            if (frame == 11) {  // just before the next push: the stack has settled
                for (std::size_t a = 0; a < shown.size(); ++a) {
                    for (std::size_t b = a + 1; b < shown.size(); ++b) {
                        // Shared height of the two labels, negative when there is a gap. Labels 40
                        // high at 0..40 and 38..78 share 2, under the allowed tenth of 4; at
                        // 35..75 they share 5 and fail. Horizontal position is ignored, as the
                        // prices are expected to form one column.
                        const float overlap =
                            std::min(shown[a].top, shown[b].top) - std::max(shown[a].bottom, shown[b].bottom);
                        EXPECT_LT(overlap, (shown[a].top - shown[a].bottom) * 0.1f) << "two prices cover each other";
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace tw::test

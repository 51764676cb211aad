// The price labels of busy stages in a late game: every label stays inside its stage, none covers another,
// and they are drawn over the stage's boxes and their open lids.
#include <gtest/gtest.h>

#include <vector>

#include "balance/Balance.h"
#include "engine/GameObject.h"
#include "factory/Box.h"
#include "factory/PriceSubjectShower.h"
#include "stages/StageGame.h"

namespace tw::test {
namespace {

// Edges in the space that Position() reports, with y growing upward: top is the centre plus half
// the height.
struct LabelRect {
    float left, bottom, right, top;
};

// Takes the position as the middle of the label and uses sizeDelta without scale, so the result
// holds for a centred pivot and a scale of one. A centre x of 100 and a width of 40 give left 80
// and right 120.
LabelRect RectOf(const engine::GameObject& label) {
    const engine::Vec2 c = label.Transform().Position().xy();
    const engine::Vec2 half = label.Transform().sizeDelta * 0.5f;
    return {c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y};
}

bool Overlap(const LabelRect& a, const LabelRect& b) {
    constexpr float kTouch = 0.5f;  // labels that only touch do not cover each other
    return a.left < b.right - kTouch && b.left < a.right - kTouch && a.bottom < b.top - kTouch &&
           b.bottom < a.top - kTouch;
}

class StagePricesInPlayTest : public StageGame {};

TEST_F(StagePricesInPlayTest, TheLabelsOfBusyStagesStayInsideTheirStageApartAndOverTheBoxes) {
    constexpr int kStages = 3;
    for (int stage = 0; stage < kStages; ++stage) PrepareStage(stage, 25);
    Info().SetCurrentGameLevel(20);
    BootIntoGame();
    // Guards the premise: with fewer than six ants a stage would not be busy, and the checks below
    // would prove little.
    for (int stage = 0; stage < kStages; ++stage) {
        ASSERT_GE(GameDirector::Instance()->Balance()->GetNumberOfAnts(stage), 6) << stage;
    }

    bool seen = false;
    // 1200 steps, which is 20 seconds at 60 frames a second.
    for (int frame = 0; frame < 20 * 60; ++frame) {
        Step(kFrame);
        for (int stage = 0; stage < kStages; ++stage) {
            const Stage& owner = StageAt(stage);
            const PriceSubjectShower* shower = owner.GetBoxManager()->_priceSubjectShower.get();
            ASSERT_NE(shower, nullptr);
            const float middle = owner.transform().Position().x;
            const float halfWidth = owner.transform().sizeDelta.x / 2;
            std::vector<LabelRect> shown;
            for (const auto& label : shower->PriceBuffer()) {
                // Inactive labels in the buffer keep a position too, but nobody sees them, so they
                // must not take part in the comparison.
                if (!label->gameObject().ActiveInHierarchy()) continue;
                const LabelRect rect = RectOf(label->gameObject());
                EXPECT_GE(rect.left, middle - halfWidth) << "stage " << stage << " frame " << frame;
                EXPECT_LE(rect.right, middle + halfWidth) << "stage " << stage << " frame " << frame;
                // Comparing with the labels already accepted in this frame checks each pair once.
                for (const LabelRect& other : shown) {
                    EXPECT_FALSE(Overlap(rect, other)) << "stage " << stage << " frame " << frame;
                }
                shown.push_back(rect);
            }
            if (shown.empty()) continue;
            seen = true;
            // Drawn over every box of the stage: after them among their siblings.
            const engine::GameObject& showerObject = shower->gameObject();
            for (const auto& sibling : showerObject.Parent()->Children()) {
                if (sibling->GetComponent<Box>() && sibling->ActiveSelf()) {
                    EXPECT_LT(sibling->SiblingIndex(), showerObject.SiblingIndex()) << "stage " << stage;
                }
            }
        }
        // EXPECT failures do not end the test by themselves; stopping after the first bad frame
        // keeps one fault from being reported over a thousand times.
        if (HasFailure()) return;
    }
    // Without this the test would also pass if no label had ever appeared.
    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace tw::test

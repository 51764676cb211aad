// Over frames no one acts in, a fast-forward computes a timed offer's drain at once: frame for frame
// the same sums as stepping, and never past the frame in which the offer runs out, which is a frame
// of its own. A world of the offer alone, so that nothing else holds the fast-forward up.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "bonuses/UIClearFactoryButton.h"
#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "support/WorldFixture.h"

namespace tw::test {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr float kNotSeen = -1;

class BonusFastForwardTest : public WorldFixture, public ::testing::WithParamInterface<float> {};

TEST_P(BonusFastForwardTest, AnOfferRunsOutInTheSameFrameAndDrainsItsRingAsSteppedFramesWould) {
    auto* offer = engine::GameObject::Create("Offer")->AddComponent<UIClearFactoryButton>();
    offer->_filling = engine::GameObject::Create("Ring", &offer->gameObject())->AddComponent<engine::Image>();
    Step(kFrame);
    // The ring after each frame until the offer hides, stepped and then fast-forwarded.
    const auto run = [&](bool fastForward) {
        std::vector<float> rings;
        offer->Run(GetParam());
        while (offer->IsRunButton() && rings.size() < 2000) {
            const long long passed = fastForward ? engine::World::Get().PassIdleFrames(kFrame, 1000) : 0;
            EXPECT_TRUE(offer->IsRunButton()) << "ran out in a passed frame";
            rings.insert(rings.end(), static_cast<std::size_t>(passed), kNotSeen);
            Step(kFrame);
            rings.push_back(offer->_filling->FillAmount());
        }
        return rings;
    };
    const std::vector<float> stepped = run(false);
    const std::vector<float> forwarded = run(true);
    ASSERT_EQ(forwarded.size(), stepped.size()) << "ran out in another frame";
    EXPECT_NEAR(static_cast<double>(stepped.size()), GetParam() * 60, 1);
    for (std::size_t frame = 0; frame < stepped.size(); ++frame) {
        if (forwarded[frame] == kNotSeen) continue;
        EXPECT_EQ(forwarded[frame], stepped[frame]) << "frame " << frame;
    }
    EXPECT_GT(std::count(forwarded.begin(), forwarded.end(), kNotSeen), stepped.size() / 2)
        << "the fast-forward passed few frames";
}

// A short offer, one of ten seconds, and one of a length that is no whole number of frames.
INSTANTIATE_TEST_SUITE_P(Lengths, BonusFastForwardTest, ::testing::Values(0.5f, 10.0f, 7.3f));

}  // namespace
}  // namespace tw::test

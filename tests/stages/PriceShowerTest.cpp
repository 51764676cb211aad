/*
 * Feeds prices to the two showers and checks which labels light up, for how long and where. Both
 * keep ten labels and differ when all are busy: the subject shower restarts its first label, the
 * box shower drops the price. makeShower builds the object tree each needs, and each test steps
 * once before adding prices, then reads the shower's buffers.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/ParticleBurst.h"
#include "factory/PriceBoxShower.h"
#include "factory/PriceSubjectShower.h"
#include "support/WorldFixture.h"

namespace {

using engine::GameObject;

// Also how long a label stays visible: the tests run 0.05 s past it and expect none left.
constexpr float kLabelSeconds = 1.0f;
constexpr float kLabelHeight = 50.0f;

// Built as one tree, so the shower wakes up with its wiring in place.
template <typename Shower>
Shower& makeShower() {
    auto* object = GameObject::Create("Shower", nullptr, [](GameObject& root) {
        GameObject* label = GameObject::Create("Price", &root, [](GameObject& price) {
            price.Transform().sizeDelta = {160, kLabelHeight};
            price.AddComponent<engine::Text>();
        });
        // The height of 20 is where labels start; the settling test subtracts it to get how far
        // each has risen.
        label->Transform().localPosition = {5, 20, 0};
        GameObject* coins = GameObject::Create(
            "Coins", &root, [](GameObject& effect) { effect.AddComponent<engine::ParticleBurst>(); });
        auto* shower = root.AddComponent<Shower>();
        shower->_price = label->GetComponent<engine::Text>();
        shower->_pushPrice = std::make_shared<engine::AnimationClip>("PushPrice", kLabelSeconds);
        shower->_rootPsMoney = coins;
    });
    return *object->template GetComponent<Shower>();
}

template <typename Labels>
int visible(const Labels& labels) {
    return static_cast<int>(
        std::count_if(labels.begin(), labels.end(), [](const auto& l) { return l->gameObject().ActiveSelf(); }));
}

class PriceShowerTest : public tw::test::WorldFixture {};

TEST_F(PriceShowerTest, SubjectPriceShowsForItsClipAndReusesTheFirstLabelWhenAllAreBusy) {
    auto& shower = makeShower<PriceSubjectShower>();
    Step();
    shower.AddPrice(1500, true);
    EXPECT_EQ(shower.PriceBuffer()[0]->GetText(), "+$1.5K");
    // The 1500 already holds the first label, so 0 to 8 take the other nine and 9 finds them all
    // busy.
    for (int i = 0; i < 10; ++i) shower.AddPrice(i, true);
    EXPECT_EQ(visible(shower.PriceBuffer()), 10);
    EXPECT_EQ(shower.PriceBuffer()[0]->GetText(), "+$9");  // the eleventh price restarted the first label
    EXPECT_GT(shower._rootPsMoney->GetComponent<engine::ParticleBurst>()->ParticleCount(), 0u);
    RunFor(kLabelSeconds + 0.05);
    EXPECT_EQ(visible(shower.PriceBuffer()), 0);
}

TEST_F(PriceShowerTest, BoxPriceIsDroppedWhenEveryLabelIsBusy) {
    auto& shower = makeShower<PriceBoxShower>();
    Step();
    for (int i = 0; i < 11; ++i) shower.AddPrice(100, false);
    EXPECT_EQ(visible(shower.PriceBuffer()), 10);
    // The coin effects have a buffer of their own, and fewer of them are active than labels: eight
    // beside ten.
    EXPECT_EQ(std::count_if(shower.PsBuffer().begin(), shower.PsBuffer().end(),
                            [](const auto& p) { return p->ActiveSelf(); }),
              8);
    RunFor(kLabelSeconds + 0.05);
    EXPECT_EQ(visible(shower.PriceBuffer()), 0);
}

TEST_F(PriceShowerTest, OlderBoxPricesSettleOneLabelHeightAboveTheNext) {
    auto& shower = makeShower<PriceBoxShower>();
    Step();
    for (int i = 0; i < 3; ++i) shower.AddPrice(100, false);
    RunFor(0.5);  // 300 units per second rise well past two label heights
    std::vector<float> heights;
    for (const auto& label : shower.PriceBuffer()) {
        // Buffer order is kept, so the oldest price comes first in heights.
        if (label->gameObject().ActiveSelf()) heights.push_back(label->transform().localPosition.y - 20);
    }
    // In 0.5 s a label could rise 150 units, yet the oldest stops at 100 and the second at 50,
    // held by the newer ones below, while the newest has not left its start.
    EXPECT_EQ(heights, (std::vector<float>{2 * kLabelHeight, kLabelHeight, 0}));
}

}  // namespace

/*
 * Checks the pure choice of an upgrade from a list of candidates, the money at hand and a buying
 * rule. The answer is an index into the list, not a stage number, and is empty when nothing
 * qualifies.
 */
#include <gtest/gtest.h>

#include "autoplay/UpgradeChoice.h"
#include "core/QuillonRandom.h"

#include <set>

namespace {

using autoplay::BuyRule;
using autoplay::ChooseUpgrade;
using autoplay::UpgradeCandidate;

// Stage 0 cheap but weak, stage 1 dear and strong, the factory in between and the best value.
const std::vector<UpgradeCandidate> kShop = {{0, 40, 1}, {1, 900, 20}, {-1, 300, 12}};

TEST(UpgradeChoice, PicksByTheRuleAmongWhatTheMoneyCovers) {
    struct Case {
        BuyRule rule;
        double money;
        std::optional<std::size_t> expected;
    };
    // By value the factory gives 12/300 = 0.04, stage 0 gives 1/40 = 0.025 and stage 1 about
    // 0.022. With 299 the factory is out of reach, so index 0 wins.
    const Case cases[] = {
        {BuyRule::Cheapest, 10'000, 0},
        {BuyRule::Cheapest, 39, std::nullopt},
        {BuyRule::BestIncomePerMoney, 10'000, 2},  // 12/300 beats 20/900 and 1/40
        {BuyRule::BestIncomePerMoney, 299, 0},     // the best it can pay for
        {BuyRule::BestIncomePerMoney, 39, std::nullopt},
        {BuyRule::Nothing, 10'000, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChooseUpgrade(kShop, c.money, c.rule), c.expected)
            << "rule " << static_cast<int>(c.rule) << ", money " << c.money;
    }
}

// Zero income rules a candidate out by value even when it is affordable, while Cheapest looks at
// the price alone.
TEST(UpgradeChoice, AnUpgradeThatAddsNothingIsNotTheBestBuy) {
    EXPECT_EQ(ChooseUpgrade({{-1, 10, 0}}, 100, BuyRule::BestIncomePerMoney), std::nullopt);
    EXPECT_EQ(ChooseUpgrade({{-1, 10, 0}}, 100, BuyRule::Cheapest), 0u);
}

TEST(UpgradeChoice, TiesAreBrokenByTheSeededSource) {
    const std::vector<UpgradeCandidate> tied = {{0, 50, 1}, {1, 50, 1}, {2, 50, 1}, {3, 50, 1}};
    auto draws = [&tied] {
        // Reseeding at the start of each run makes both lists of 40 picks comparable.
        QuillonUtils::Random::Seed(5);
        std::vector<std::size_t> picks;
        for (int i = 0; i < 40; ++i) picks.push_back(*ChooseUpgrade(tied, 100, BuyRule::Cheapest));
        return picks;
    };
    const auto picks = draws();
    EXPECT_EQ(picks, draws());
    // Always taking the first of the tied candidates would also repeat perfectly, so more than one
    // index must turn up.
    EXPECT_GT(std::set<std::size_t>(picks.begin(), picks.end()).size(), 1u);
}

}  // namespace

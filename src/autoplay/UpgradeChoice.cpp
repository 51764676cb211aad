/*
 * Scans the candidates once, keeping the indices that share the best score, and draws at random
 * among them only on a tie, so a clear winner uses up no random number.
 */
#include "autoplay/UpgradeChoice.h"

#include "core/QuillonRandom.h"

namespace autoplay {

std::optional<std::size_t> ChooseUpgrade(const std::vector<UpgradeCandidate>& candidates, double money, BuyRule rule) {
    if (rule == BuyRule::Nothing) return std::nullopt;
    // Higher is better: minus the price, or the income per money.
    auto score = [rule](const UpgradeCandidate& c) {
        // A gain of 6 for a price of 3 scores 2 and beats 5 for 5, which scores 1.
        return rule == BuyRule::Cheapest ? -c.price : c.incomeGain / c.price;
    };
    std::vector<std::size_t> best;
    double bestScore = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const auto& c = candidates[i];
        if (c.price <= 0 || c.price > money) continue;
        if (rule == BuyRule::BestIncomePerMoney && c.incomeGain <= 0) continue;
        const double s = score(c);
        // The empty check matters because Cheapest scores are negative and would never beat the
        // initial 0.
        if (best.empty() || s > bestScore) {
            best = {i};
            bestScore = s;
        } else if (s == bestScore) {
            best.push_back(i);
        }
    }
    if (best.empty()) return std::nullopt;
    if (best.size() == 1) return best.front();
    return best[static_cast<std::size_t>(QuillonUtils::Random::Range(0, static_cast<int>(best.size())))];
}

}  // namespace autoplay

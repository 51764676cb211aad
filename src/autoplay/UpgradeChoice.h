#pragma once
// Which upgrade a bot buys next: the cheapest one the money covers, or the one that adds the most
// income per unit of money. Equal candidates are told apart by the seeded random source.
#include <optional>
#include <vector>

#include "autoplay/Policy.h"

namespace autoplay {

struct UpgradeCandidate {
    int stage = -1;  // position in the column; -1 is the factory
    double price = 0;
    double incomeGain = 0;  // estimated money per second the upgrade adds
};

// The index into candidates of the upgrade to buy with `money`, or nullopt when none is affordable
// (or the rule buys nothing).
std::optional<std::size_t> ChooseUpgrade(const std::vector<UpgradeCandidate>& candidates, double money, BuyRule rule);

}  // namespace autoplay

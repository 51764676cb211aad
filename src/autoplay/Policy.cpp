/*
 * Maps a policy name to a fixed set of settings; the match is exact and case-sensitive.
 */
#include "autoplay/Policy.h"

namespace autoplay {

std::optional<Policy> PolicyNamed(const std::string& name) {
    // The other fields keep their defaults, so this policy never looks and buys nothing.
    if (name == "idle") return Policy{.name = name};
    if (name == "casual") {
        return Policy{
            .name = name, .lookEverySeconds = 600, .buy = BuyRule::Cheapest, .takeLevelUps = true, .takeBonuses = true};
    }
    if (name == "engaged") {
        return Policy{.name = name,
                      .lookEverySeconds = 20,
                      .buy = BuyRule::BestIncomePerMoney,
                      .takeLevelUps = true,
                      .takeBonuses = true,
                      .watchVideos = true,
                      .hurry = true};
    }
    // An empty result lets the caller tell an unknown name from idle.
    return std::nullopt;
}

const char* PolicyNames() { return "idle, casual, engaged"; }

}  // namespace autoplay

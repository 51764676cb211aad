#pragma once
// How a bot player plays: how often it looks at the game, what it buys and whether it watches videos.
#include <optional>
#include <string>

namespace autoplay {

enum class BuyRule { Nothing, Cheapest, BestIncomePerMoney };

struct Policy {
    std::string name;
    double lookEverySeconds = 0;  // game seconds between two looks; 0: never looks
    BuyRule buy = BuyRule::Nothing;
    bool takeLevelUps = false;
    bool takeBonuses = false;  // offers that open a reward window (golden ant, magic anthill, clear factory)
    bool watchVideos = false;  // every video offered, and the offers that are a video (money boost)
    bool hurry = false;        // taps the truck and drags the lift while it looks
};

// idle, casual or engaged; nullopt for any other name.
std::optional<Policy> PolicyNamed(const std::string& name);
const char* PolicyNames();  // for the usage text

}  // namespace autoplay

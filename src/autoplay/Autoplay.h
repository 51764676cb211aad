#pragma once
// What the command line asks of a run: a bot player and its policy, and a report of the progress. The
// game scene reads this when it is built; the counters are the bot's, for the report.
#include <optional>
#include <string>

#include "autoplay/Policy.h"

namespace autoplay {

struct Request {
    std::optional<Policy> policy;       // no bot without one
    std::optional<std::string> report;  // the CSV file of the progress report
};

// Counted by the bot over a run (the adverts are counted by the report itself).
struct Tally {
    int bonusesTaken = 0;  // reward windows' choices other than the level-up's, and money boosts
    int videosTaken = 0;   // rewarded videos watched to the end
    int levelUps = 0;
    int upgradesBought = 0;
};

Request& Requested();
Tally& Counted();

}  // namespace autoplay

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/DataFolder.h"
#include "support/BinaryRun.h"
#include "support/TempDataFolder.h"

namespace {

// The binary plays on its own, with no input: stage 0's ants fill boxes, the lift takes them into the load
// dock, trucks carry them off, and every box loaded pays.
class ProductionLoop : public ::testing::Test {
protected:
    void play(int seconds) {
        const auto result = tw::test::RunBinary("--headless --seed 1 --data-dir '" + data.Path().string() +
                                                "' --run-seconds " + std::to_string(seconds));
        ASSERT_EQ(result.exitCode, 0) << result.output;
    }
    nlohmann::json save() const {
        return nlohmann::json::parse(engine::DataFolder::ReadText(data / "GDAnts").value_or("{}"));
    }
    void write(const nlohmann::json& document) { std::ofstream(data / "GDAnts") << document.dump() << "\n"; }

    tw::test::TempDataFolder data;
};

TEST_F(ProductionLoop, AFreshGameEarnsFromItsFirstStageAndARelaunchShipsTheSavedLoadDock) {
    play(180);
    auto document = save();
    const double earned = document["GameInfo"]["_allMoney"];
    EXPECT_GT(earned, 0) << "no truck was paid in three game minutes";
    EXPECT_GT(document["GameInfo"]["_currentMoney"].get<double>(), 30);

    // Boxes the player left in the dock are loaded into the next trucks and paid at their saved price.
    constexpr double kPrice = 1000;
    document["GameInfo"]["BoxInfoForFactory"] = nlohmann::json::array();
    for (int box = 0; box < 3; ++box) {
        document["GameInfo"]["BoxInfoForFactory"].push_back({{"StageIndex", 0}, {"_priceOfBox", "1000"}});
    }
    write(document);
    play(40);
    const auto after = save();
    EXPECT_GE(after["GameInfo"]["_allMoney"].get<double>() - earned, 3 * kPrice);
    for (const auto& box : after["GameInfo"]["BoxInfoForFactory"]) EXPECT_NE(box["_priceOfBox"], "1000") << box;
}

}  // namespace

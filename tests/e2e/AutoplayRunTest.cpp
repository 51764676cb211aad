/*
 * Plays the real binary without a window under a named autoplay policy and judges the game by the
 * CSV report it writes. play() gives each run a data folder of its own and the fixed seed 1, then
 * parses the report into a Report, whose last row the tests read by column name. As no run starts
 * from another's save, two runs with equal arguments can be compared as whole texts.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/DataFolder.h"
#include "support/BinaryRun.h"
#include "support/TempDataFolder.h"

namespace {

struct Report {
    std::vector<std::string> header;
    std::vector<std::vector<double>> rows;
    std::string text;
    // A missing column is recorded as a failure without ending the test; a report without rows
    // gives -1 quietly, so callers assert the row count first.
    double last(const std::string& column) const {
        for (std::size_t i = 0; i < header.size(); ++i) {
            if (header[i] == column) return rows.empty() ? -1 : rows.back()[i];
        }
        ADD_FAILURE() << "no column " << column;
        return -1;
    }
};

// An empty cell between commas is kept, one after a final comma is not: "a,,b" gives three cells,
// "a," gives one.
std::vector<std::string> split(const std::string& line) {
    std::vector<std::string> cells;
    std::stringstream in(line);
    for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
    return cells;
}

Report play(const std::string& policy, int seconds) {
    tw::test::TempDataFolder data;
    const auto csv = data / "report.csv";
    const auto result =
        tw::test::RunBinary("--headless --data-dir '" + data.Path().string() + "' --autoplay " + policy +
                            " --seed 1 --run-seconds " + std::to_string(seconds) + " --report '" + csv.string() + "'");
    EXPECT_EQ(result.exitCode, 0) << result.output;
    Report report;
    // An unreadable report becomes empty text, which leaves no header and no rows.
    report.text = engine::DataFolder::ReadText(csv).value_or("");
    std::stringstream lines(report.text);
    std::string line;
    if (std::getline(lines, line)) report.header = split(line);
    while (std::getline(lines, line)) {
        std::vector<double> row;
        // std::stod throws on text that is not a number, so every column has to be numeric.
        for (const auto& cell : split(line)) row.push_back(std::stod(cell));
        report.rows.push_back(row);
    }
    return report;
}

TEST(AutoplayRun, TheEngagedBotLevelsUpOpensStagesBuysAndTakesBonusesTheSameWayEachTime) {
    const Report first = play("engaged", 300);
    // One row per 60 game seconds: 300 / 60 = 5, and the last row's first cell holds the 300.
    ASSERT_EQ(first.rows.size(), 5u) << first.text;
    EXPECT_EQ(first.header.size(), 12u);
    EXPECT_EQ(first.rows.back()[0], 300);
    EXPECT_GT(first.last("game_level"), 1);
    EXPECT_GE(first.last("open_stages"), 2);
    EXPECT_GT(first.last("factory_level"), 0);
    EXPECT_GT(first.last("stage_levels"), first.last("open_stages"));
    EXPECT_GT(first.last("bonuses_taken"), 0);
    EXPECT_GT(first.last("videos_taken"), 0);
    EXPECT_GT(first.last("adverts_shown"), 0);
    EXPECT_EQ(play("engaged", 300).text, first.text) << "a policy, a seed and a length give one run";
}

TEST(AutoplayRun, TheIdleBotLeavesTheGameAlone) {
    const Report idle = play("idle", 180);
    ASSERT_EQ(idle.rows.size(), 3u) << idle.text;
    EXPECT_EQ(idle.last("game_level"), 1);
    EXPECT_EQ(idle.last("factory_level"), 0);
    EXPECT_EQ(idle.last("bonuses_taken"), 0);
    EXPECT_EQ(idle.last("adverts_shown"), 0);
    EXPECT_GT(idle.last("lifetime_money"), 0);
}

TEST(AutoplayRun, AnUnknownPolicyIsRefused) {
    const auto result = tw::test::RunBinary("--headless --autoplay greedy --run-seconds 1");
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.output.find("--autoplay needs a policy"), std::string::npos) << result.output;
}

}  // namespace

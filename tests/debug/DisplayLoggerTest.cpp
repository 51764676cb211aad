// The on-screen log: what it records while enabled, its cap, Collapse and the colours of the types.
#include <string>
#include <vector>

#include "debug/DebugToolsGame.h"
#include "engine/Log.h"

namespace tw::test {
namespace {

class DisplayLoggerTest : public DebugToolsGame {
protected:
    void SetUp() override {
        BootIntoGame();
        Step();
        // Booting the scene may log lines of its own. Clearing them lets the tests compare whole
        // lists and exact counts.
        Logger().Clear();
    }
    static DisplayLogger& Logger() { return Tool<DisplayLogger>(); }
    // VisibleLogs() gives indexes into the records, not the records themselves, so they are looked
    // up in a list fetched just before. Logging between the two calls could shift the indexes once
    // the cap is reached.
    static std::vector<std::string> Shown() {
        std::vector<std::string> shown;
        const auto logs = Logger().Logs();
        for (std::size_t i : Logger().VisibleLogs()) shown.push_back(logs[i].message);
        return shown;
    }
};

TEST_F(DisplayLoggerTest, RecordsEveryLineWithItsTypeWhileEnabled) {
    engine::Log::Info("one");
    engine::Log::Warning("two");
    engine::Log::Error("three");
    engine::Log::Debug("four");
    // A line logged while the recorder is off is lost for good: switching it on again does not
    // bring "unheard" back, which leaves five of the six lines.
    Logger().SetEnabled(false);
    engine::Log::Info("unheard");
    Logger().SetEnabled(true);
    engine::Log::Info("five");

    const auto logs = Logger().Logs();
    // Stops the test on a wrong count, since the loop below indexes the five expected entries by
    // the number of logs.
    ASSERT_EQ(logs.size(), 5u);
    using Type = DisplayLogger::LogType;
    // There is no separate type for Debug lines here: "four" is recorded as Log, like the Info
    // lines.
    const std::pair<const char*, Type> expected[] = {
        {"one", Type::Log}, {"two", Type::Warning}, {"three", Type::Error}, {"four", Type::Log}, {"five", Type::Log}};
    for (std::size_t i = 0; i < logs.size(); ++i) {
        EXPECT_EQ(logs[i].message, expected[i].first);
        EXPECT_EQ(logs[i].type, expected[i].second) << logs[i].message;
    }
}

TEST(DisplayLoggerColours, FollowTheType) {
    using Type = DisplayLogger::LogType;
    // LogTypeColor is static, so the colours are checked without a scene. White and red are
    // compared exactly.
    const engine::Color white{1, 1, 1, 1}, red{1, 0, 0, 1};
    EXPECT_EQ(DisplayLogger::LogTypeColor(Type::Assert), white);
    EXPECT_EQ(DisplayLogger::LogTypeColor(Type::Log), white);
    EXPECT_EQ(DisplayLogger::LogTypeColor(Type::Error), red);
    EXPECT_EQ(DisplayLogger::LogTypeColor(Type::Exception), red);
    // Checked by bands and not by equality, so any shade with strong red and green and hardly any
    // blue passes.
    const engine::Color yellow = DisplayLogger::LogTypeColor(Type::Warning);
    EXPECT_GT(yellow.r, 0.9f);
    EXPECT_GT(yellow.g, 0.9f);
    EXPECT_LT(yellow.b, 0.1f);
}

TEST_F(DisplayLoggerTest, CollapseHidesAMessageThatRepeatsTheOneJustBefore) {
    struct Case {
        std::vector<std::string> lines;
        std::vector<std::string> collapsed;
    };
    // The comparison is with the direct neighbour, not with all earlier lines: a b a keeps both
    // a's, while a a b b a shrinks to a b a. The last row covers an empty log.
    const Case cases[] = {
        {{"a", "a", "a"}, {"a"}},
        {{"a", "b", "a"}, {"a", "b", "a"}},
        {{"a", "a", "b", "b", "a"}, {"a", "b", "a"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        Logger().Clear();
        for (const auto& line : c.lines) engine::Log::Info(line);
        Logger().SetCollapse(true);
        EXPECT_EQ(Shown(), c.collapsed);
        Logger().SetCollapse(false);
        // Collapse filters the view and deletes nothing, so switching it off shows the repeated
        // lines again.
        EXPECT_EQ(Shown(), c.lines);
    }
}

TEST_F(DisplayLoggerTest, KeepsOnlyTheLatestRecords) {
    const std::size_t extra = 25;
    for (std::size_t i = 0; i < DisplayLogger::kMaxLogs + extra; ++i) engine::Log::Debug("line " + std::to_string(i));
    const auto logs = Logger().Logs();
    ASSERT_EQ(logs.size(), DisplayLogger::kMaxLogs);
    EXPECT_EQ(logs.front().message, "line " + std::to_string(extra));
    // Numbering starts at 0, so the newest line is one below the number of lines written.
    EXPECT_EQ(logs.back().message, "line " + std::to_string(DisplayLogger::kMaxLogs + extra - 1));
    Logger().Clear();
    EXPECT_TRUE(Logger().Logs().empty());
}

TEST_F(DisplayLoggerTest, TheWindowStartsHiddenAndTheButtonTogglesIt) {
    // The menu button flips the state, so the hidden start is checked before the first press.
    EXPECT_FALSE(Logger().Show());
    Tool<DeveloperMenu>().ToggleLog();
    EXPECT_TRUE(Logger().Show());
    Tool<DeveloperMenu>().ToggleLog();
    EXPECT_FALSE(Logger().Show());
}

}  // namespace
}  // namespace tw::test

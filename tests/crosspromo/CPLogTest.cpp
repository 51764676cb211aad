/*
 * Sends one message of each kind through the log at each threshold and checks which reach the
 * engine's log, and under which engine level: the three plain kinds all arrive as Info, warnings
 * and errors as their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "crosspromo/CPLog.h"
#include "support/LogCapture.h"
#include "support/WorldFixture.h"

namespace {

using Level = CPLog::LogLevel;

class CPLogTest : public tw::test::WorldFixture {};

TEST_F(CPLogTest, EachLevelLetsThroughWhatIsAtLeastAsImportant) {
    struct Case {
        Level level;
        std::vector<std::string> info;
        bool warning, error;
    };
    // The order is ALL, INFO, DEBUG, ERROR, OFF, so DEBUG is stricter than INFO here. Warnings
    // pass at DEBUG and stop at ERROR.
    for (const Case& c : {Case{Level::ALL, {"CPLog : all", "CPLog : info", "CPLog : debug"}, true, true},
                          Case{Level::INFO, {"CPLog : info", "CPLog : debug"}, true, true},
                          Case{Level::DEBUG, {"CPLog : debug"}, true, true}, Case{Level::ERROR, {}, false, true},
                          Case{Level::OFF, {}, false, false}}) {
        CPLog::SetLogLevel(c.level);
        // A new capture for each case, so no lines carry over.
        LogCapture log;
        CPLog::Log("all", Level::ALL);
        CPLog::Log("info", Level::INFO);
        CPLog::Log("debug", Level::DEBUG);
        CPLog::LogWarning("warning");
        CPLog::LogError("error");
        EXPECT_EQ(log.Lines(engine::LogLevel::Info), c.info) << static_cast<int>(c.level);
        EXPECT_EQ(log.Lines(engine::LogLevel::Warning).size(), c.warning ? 1u : 0u) << static_cast<int>(c.level);
        EXPECT_EQ(log.Lines(engine::LogLevel::Error),
                  c.error ? std::vector<std::string>{"CPLog : error"} : std::vector<std::string>{})
            << static_cast<int>(c.level);
    }
}

}  // namespace

#include "core/QuillonTime.h"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "FixedClock.h"

using QuillonUtils::Time;

namespace {

// Seconds from 0001-01-01 to 1970-01-01.
constexpr double kUnixEpoch = 62135596800.0;

// Runs the test body in a POSIX time zone and restores the previous one.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        if (const char* previous = std::getenv("TZ")) _previous = previous;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~TimeZone() {
        if (_previous) {
            ::setenv("TZ", _previous->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

private:
    std::optional<std::string> _previous;
};

TEST(QuillonTime, CountsLocalWallClockSecondsFromYearOne) {
    struct Case {
        const char* zone;
        std::time_t unixTime;
        double expected;
    };
    const Case cases[] = {
        {"UTC0", 0, kUnixEpoch},
        {"JST-9", 0, kUnixEpoch + 9 * 3600},          // local time, not UTC
        {"UTC0", 951782400, kUnixEpoch + 951782400},  // 2000-02-29, a leap day of a century year
        {"UTC0", -62135596800, 0},                    // 0001-01-01 itself
        // Central Europe: one hour ahead in winter, two in summer.
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1700000000, kUnixEpoch + 1700000000 + 3600},
        {"CET-1CEST,M3.5.0,M10.5.0/3", 1690000000, kUnixEpoch + 1690000000 + 7200},
    };
    for (const auto& c : cases) {
        TimeZone zone(c.zone);
        EXPECT_DOUBLE_EQ(Time::ToLocalSeconds(c.unixTime, 0), c.expected) << c.zone << " " << c.unixTime;
    }
    TimeZone utc("UTC0");
    EXPECT_DOUBLE_EQ(Time::ToLocalSeconds(0, 250000000), kUnixEpoch + 0.25);
}

TEST(QuillonTime, CurrentTimeDropsTheFraction) {
    FixedClock clock(1000.9);
    EXPECT_EQ(Time::GetCurrentTimeInSeconds(), 1000);
}

TEST(QuillonTime, ElapsedTimeKeepsTheFractionAndIsNeverNegative) {
    FixedClock clock(1000.5);
    EXPECT_DOUBLE_EQ(Time::GetDeltaTimeBetweenCurrentAndTotalSeconds(990).TotalSeconds(), 10.5);
    EXPECT_DOUBLE_EQ(Time::GetDeltaTimeBetweenCurrentAndTotalSeconds(0).TotalSeconds(), 1000.5);
    EXPECT_DOUBLE_EQ(Time::GetDeltaTimeBetweenCurrentAndTotalSeconds(5000).TotalSeconds(), 0);  // clock set back
}

}  // namespace

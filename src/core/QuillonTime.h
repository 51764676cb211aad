#pragma once
// Wall-clock time of the game. Every stored time is whole seconds counted from 0001-01-01 00:00:00 in the
// device's local time, so a change of time zone or daylight-saving time shifts it. Game logic reads the
// clock only through here, which lets tests and fast-forward runs set it.
#include <cstdint>
#include <ctime>
#include <functional>

namespace QuillonUtils {

// An elapsed time; never negative when it comes from GetDeltaTimeBetweenCurrentAndTotalSeconds.
class TimeSpan {
public:
    explicit TimeSpan(double seconds) : _seconds(seconds) {}
    double TotalSeconds() const { return _seconds; }

private:
    double _seconds;
};

class Time {
public:
    // Seconds (with fraction) from 0001-01-01 00:00:00 local time to now.
    using Clock = std::function<double()>;

    // Whole seconds, fraction dropped.
    static std::int64_t GetCurrentTimeInSeconds();
    // Now minus totalSeconds when now is later, else zero: a clock set backwards yields no elapsed time.
    static TimeSpan GetDeltaTimeBetweenCurrentAndTotalSeconds(std::int64_t totalSeconds);

    // Replaces the device clock (tests, simulation); an empty clock restores the device clock.
    static void SetClock(Clock clock);
    // The device's local wall clock on the same scale.
    static double DeviceLocalSeconds();
    // A moment of the system clock (Unix time) on the same scale, in the device's current time zone.
    static double ToLocalSeconds(std::time_t unixTime, long nanoseconds);
};

}  // namespace QuillonUtils

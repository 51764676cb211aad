/*
 * Puts the device clock, or a clock set in its place, on one scale of local seconds. Current time
 * and elapsed time both read now(), which picks the clock at each call, so SetClock takes effect
 * at once for both. DeviceLocalSeconds bypasses the replacement.
 */
#include "core/QuillonTime.h"

#include <chrono>

#include "engine/Static.h"

namespace QuillonUtils {
namespace {

// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr std::int64_t kDaysFromYear1ToUnixEpoch = 719162;
constexpr std::int64_t kSecondsPerDay = 86400;

Time::Clock& replacedClock() {
    static engine::Static<Time::Clock> clock(engine::StaticScope::Process, "QuillonTime clock");
    return *clock;
}

double now() { return replacedClock() ? replacedClock()() : Time::DeviceLocalSeconds(); }

}  // namespace

double Time::DeviceLocalSeconds() {
    timespec wall{};
    ::clock_gettime(CLOCK_REALTIME, &wall);
    return ToLocalSeconds(wall.tv_sec, wall.tv_nsec);
}

double Time::ToLocalSeconds(std::time_t unixTime, long nanoseconds) {
    std::tm local{};
    ::localtime_r(&unixTime, &local);

    using namespace std::chrono;
    // tm counts years from 1900 and months from 0, while the calendar types take the real numbers.
    const year_month_day date{year{local.tm_year + 1900}, month{static_cast<unsigned>(local.tm_mon + 1)},
                              day{static_cast<unsigned>(local.tm_mday)}};
    // sys_days counts from 1970-01-01, so the offset is added: that day gives 719162, or
    // 62135596800 seconds at midnight.
    const std::int64_t days = sys_days{date}.time_since_epoch().count() + kDaysFromYear1ToUnixEpoch;
    const std::int64_t seconds = days * kSecondsPerDay + local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    return static_cast<double>(seconds) + static_cast<double>(nanoseconds) / 1e9;
}

std::int64_t Time::GetCurrentTimeInSeconds() { return static_cast<std::int64_t>(now()); }

TimeSpan Time::GetDeltaTimeBetweenCurrentAndTotalSeconds(std::int64_t totalSeconds) {
    const double elapsed = now() - static_cast<double>(totalSeconds);
    return TimeSpan(elapsed > 0 ? elapsed : 0);
}

void Time::SetClock(Clock clock) { replacedClock() = std::move(clock); }

}  // namespace QuillonUtils

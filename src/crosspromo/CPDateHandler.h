#pragma once
// The kit's dates. They travel as strings in the pattern "yyyy/MM/dd HH:mm:ss" (24-hour clock, UTC) and
// HTTP dates as RFC 1123 ("Mon, 01 Jan 0001 00:00:00 GMT"); both are written and read here digit by
// digit with English names, whatever the machine's locale. The clock is the system's UTC clock unless a
// test or a fast-forward run replaces it.
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class CPDateHandler {
public:
    using Date = std::chrono::sys_seconds;
    using Clock = std::function<Date()>;

    static std::string StringFromDate(Date date);
    static std::string CurrentDate();
    // 0001/01/01 00:00:00: stands for "never displayed".
    static std::string MinValueDate();
    static Date MinDate();
    static Date Now();

    // Lenient: '/', '-' or '.' between the date's numbers, ' ' or 'T' before the time, the time or its
    // seconds may be missing, a trailing 'Z' is allowed. On failure logs the warning "Raw Date string have
    // incorrect format, returning UTC CurrentDate." and returns now.
    static Date DateFromString(std::string_view text);
    // The same reading without the fallback.
    static std::optional<Date> TryDateFromString(std::string_view text);

    static double HoursDifferenceBetween(Date from, Date to);
    static double HoursDifferenceBetween(std::string_view from, std::string_view to);
    // At least targetHours have passed since `from`. A date in the future (the clock was set back) or a
    // string that is no date counts as long past: whatever waits for it is due rather than stuck.
    static bool HoursDifferenceWithNow(Date from, double targetHours);
    static bool HoursDifferenceWithNow(std::string_view from, double targetHours);

    // HTTP dates (IMF-fixdate, the "r" pattern), as in Last-Modified and If-Modified-Since.
    static std::string HttpDate(Date date);
    static std::optional<Date> DateFromHttpDate(std::string_view text);

    // Replaces the system clock (tests, fast-forward runs); an empty clock restores it.
    static void SetClock(Clock clock);
};

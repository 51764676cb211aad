/*
 * Turns whole-second UTC time points into HTTP date text and back. Both ways use the English names
 * below, so the process's locale has no say in them.
 */
#include "devserver/HttpDate.h"

#include <array>
#include <cstdio>
#include <cstring>

namespace devserver::HttpDate {
namespace {

using namespace std::chrono;

// Sunday is first because c_encoding() counts it as 0.
constexpr std::array<const char*, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

std::string Format(Date date) {
    const auto dayStart = floor<days>(date);
    const year_month_day ymd{dayStart};
    const hh_mm_ss time{date - dayStart};
    char text[40];
    std::snprintf(text, sizeof text, "%s, %02u %s %04d %02d:%02d:%02d GMT", kWeekdays[weekday{dayStart}.c_encoding()],
                  static_cast<unsigned>(ymd.day()), kMonths[static_cast<unsigned>(ymd.month()) - 1],
                  static_cast<int>(ymd.year()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
    return text;
}

std::optional<Date> Parse(const std::string& text) {
    char weekdayName[4] = {}, monthName[4] = {};
    int d = 0, y = 0, h = 0, mi = 0, s = 0, length = 0;
    // %n stores the characters read so far and is not counted among the 7 fields. Text after GMT
    // makes length differ from the size, and a missing GMT leaves it at 0, so both are refused.
    if (std::sscanf(text.c_str(), "%3[A-Za-z], %2d %3[A-Za-z] %4d %2d:%2d:%2d GMT%n", weekdayName, &d, monthName, &y,
                    &h, &mi, &s, &length) != 7 ||
        static_cast<std::size_t>(length) != text.size()) {
        return std::nullopt;
    }
    // An unknown name leaves 0, which ymd.ok() refuses just as it does 31 Feb.
    unsigned month = 0;
    for (unsigned i = 0; i < kMonths.size(); ++i) {
        if (std::strcmp(kMonths[i], monthName) == 0) month = i + 1;
    }
    const year_month_day ymd{year{y}, std::chrono::month{month}, day{static_cast<unsigned>(d)}};
    // %2d also takes a sign, hence the tests below zero.
    if (!ymd.ok() || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0) return std::nullopt;
    return sys_days{ymd} + hours{h} + minutes{mi} + seconds{s};
}

}  // namespace devserver::HttpDate

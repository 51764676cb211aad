/*
 * Converts between UTC instants of whole seconds and two text forms, and measures hours against a
 * clock that can be replaced. Parsing runs through Reader, which walks the text once from left to
 * right to fill Fields; dateOf then checks the ranges and builds the date, while fieldsOf does the
 * reverse for writing. Text that cannot be read gives nullopt, and the callers differ in what they
 * make of it: DateFromString falls back to now, HoursDifferenceWithNow counts it as due.
 */
#include "crosspromo/CPDateHandler.h"

#include <array>
#include <cstdio>

#include "crosspromo/CPLog.h"
#include "engine/Static.h"

namespace {

using namespace std::chrono;
using Date = CPDateHandler::Date;

// Indexed by weekday::c_encoding(), where Sunday is 0, so the order matters; kMonths is indexed by
// the month minus one.
constexpr std::array<const char*, 7> kWeekdays = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

CPDateHandler::Clock& replacedClock() {
    static engine::Static<CPDateHandler::Clock> clock(engine::StaticScope::Process, "CPDateHandler clock");
    return *clock;
}

struct Fields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// The calendar test ymd.ok() refuses days that do not exist, such as 2023/02/29, and accepts
// 2024/02/29. A leap second written as 60 is refused too.
std::optional<Date> dateOf(const Fields& f) {
    if (f.year < 1 || f.year > 9999 || f.hour > 23 || f.minute > 59 || f.second > 59) return std::nullopt;
    const year_month_day ymd{year{f.year}, month{static_cast<unsigned>(f.month)}, day{static_cast<unsigned>(f.day)}};
    if (f.month < 1 || f.month > 12 || f.day < 1 || !ymd.ok()) return std::nullopt;
    return sys_days{ymd} + hours{f.hour} + minutes{f.minute} + seconds{f.second};
}

Fields fieldsOf(Date date) {
    // floor, not a cast that rounds toward zero: an instant before 1970 must still land on the
    // start of its own day, or the time of day would be negative.
    const auto dayStart = floor<days>(date);
    const year_month_day ymd{dayStart};
    const hh_mm_ss time{date - dayStart};
    return {static_cast<int>(ymd.year()),
            static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day())),
            static_cast<int>(time.hours().count()),
            static_cast<int>(time.minutes().count()),
            static_cast<int>(time.seconds().count())};
}

// Reads a reader's way through text: numbers of bounded length, single expected characters.
class Reader {
public:
    explicit Reader(std::string_view text) : _text(text) {}

    // Takes up to maxDigits digits and leaves the rest: with limits 1 and 2, "123" gives 12 and
    // the "3" then fails the separator that should follow. Digits stay consumed even when the
    // result is false, so callers give up instead of trying another reading. The small limits also
    // keep the value within an int.
    bool Number(int& out, std::size_t minDigits, std::size_t maxDigits) {
        std::size_t digits = 0;
        int value = 0;
        while (_at < _text.size() && digits < maxDigits && _text[_at] >= '0' && _text[_at] <= '9') {
            value = value * 10 + (_text[_at++] - '0');
            ++digits;
        }
        out = value;
        return digits >= minDigits;
    }
    bool Take(char c) {
        if (_at < _text.size() && _text[_at] == c) {
            ++_at;
            return true;
        }
        return false;
    }
    bool TakeAny(std::string_view chars) {
        if (_at < _text.size() && chars.find(_text[_at]) != std::string_view::npos) {
            ++_at;
            return true;
        }
        return false;
    }
    // Moves on only after a full match, so several words can be tried in turn at the same
    // position.
    bool Word(std::string_view word) {
        if (_text.substr(_at, word.size()) != word) return false;
        _at += word.size();
        return true;
    }
    bool AtEnd() const { return _at == _text.size(); }

private:
    std::string_view _text;
    std::size_t _at = 0;
};

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

std::string CPDateHandler::StringFromDate(Date date) {
    const Fields f = fieldsOf(date);
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d %02d:%02d:%02d", f.year, f.month, f.day, f.hour, f.minute,
                  f.second);
    return text;
}

std::string CPDateHandler::CurrentDate() { return StringFromDate(Now()); }
std::string CPDateHandler::MinValueDate() { return StringFromDate(MinDate()); }
Date CPDateHandler::MinDate() { return sys_days{year{1} / January / 1}; }

Date CPDateHandler::Now() {
    if (replacedClock()) return replacedClock()();
    return floor<seconds>(system_clock::now());
}

std::optional<Date> CPDateHandler::TryDateFromString(std::string_view text) {
    Reader read(trimmed(text));
    Fields f;
    if (!read.Number(f.year, 1, 4) || !read.TakeAny("/-.") || !read.Number(f.month, 1, 2) || !read.TakeAny("/-.") ||
        !read.Number(f.day, 1, 2)) {
        return std::nullopt;
    }
    // A separator commits the text to a time: "2024/5/1" reads as midnight, but "2024/5/1 12"
    // fails because the minutes are missing.
    if (read.TakeAny(" T")) {
        if (!read.Number(f.hour, 1, 2) || !read.Take(':') || !read.Number(f.minute, 1, 2)) return std::nullopt;
        if (read.Take(':') && !read.Number(f.second, 1, 2)) return std::nullopt;
    }
    // The result is ignored because the Z is optional; AtEnd then refuses whatever else follows.
    read.Take('Z');
    if (!read.AtEnd()) return std::nullopt;
    return dateOf(f);
}

Date CPDateHandler::DateFromString(std::string_view text) {
    if (auto date = TryDateFromString(text)) return *date;
    CPLog::LogWarning("Raw Date string have incorrect format, returning UTC CurrentDate.");
    return Now();
}

double CPDateHandler::HoursDifferenceBetween(Date from, Date to) {
    return duration<double, std::ratio<3600>>(to - from).count();
}

double CPDateHandler::HoursDifferenceBetween(std::string_view from, std::string_view to) {
    return HoursDifferenceBetween(DateFromString(from), DateFromString(to));
}

// With a target of 24 hours, a date 23.5 hours ago gives false and one exactly 24 hours ago gives
// true.
bool CPDateHandler::HoursDifferenceWithNow(Date from, double targetHours) {
    const Date now = Now();
    return from > now || HoursDifferenceBetween(from, now) >= targetHours;
}

bool CPDateHandler::HoursDifferenceWithNow(std::string_view from, double targetHours) {
    const auto date = TryDateFromString(from);
    // Reads without the fallback: DateFromString would turn bad text into the current time at
    // every call, and a positive target would never be reached.
    return !date || HoursDifferenceWithNow(*date, targetHours);
}

std::string CPDateHandler::HttpDate(Date date) {
    const Fields f = fieldsOf(date);
    const weekday day{floor<days>(date)};
    char text[40];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kWeekdays[day.c_encoding()], f.day,
                  kMonths[static_cast<std::size_t>(f.month - 1)], f.year, f.hour, f.minute, f.second);
    return text;
}

std::optional<Date> CPDateHandler::DateFromHttpDate(std::string_view text) {
    Reader read(trimmed(text));
    bool named = false;
    // Once a name has matched, the short circuit keeps Word from being called again. Any of the
    // seven names will do; it is not compared with the date that follows.
    for (const char* name : kWeekdays) named = named || read.Word(name);
    if (!named || !read.Take(',') || !read.Take(' ')) return std::nullopt;
    Fields f;
    if (!read.Number(f.day, 2, 2) || !read.Take(' ')) return std::nullopt;
    // The month stays 0 until a name matches, which both ends the loop and serves as the failure
    // test below.
    for (std::size_t i = 0; i < kMonths.size() && f.month == 0; ++i) {
        if (read.Word(kMonths[i])) f.month = static_cast<int>(i) + 1;
    }
    if (f.month == 0 || !read.Take(' ') || !read.Number(f.year, 4, 4) || !read.Take(' ') ||
        !read.Number(f.hour, 2, 2) || !read.Take(':') || !read.Number(f.minute, 2, 2) || !read.Take(':') ||
        !read.Number(f.second, 2, 2) || !read.Word(" GMT") || !read.AtEnd()) {
        return std::nullopt;
    }
    return dateOf(f);
}

void CPDateHandler::SetClock(Clock clock) { replacedClock() = std::move(clock); }

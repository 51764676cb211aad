/*
 * Pins down how cross-promotion dates are written, read and compared, with the fixture's own time
 * in place of the real clock. The kit's pattern is read leniently, HTTP dates strictly. Unreadable
 * text gives no date from the optional readers, the current time from DateFromString, and an
 * expired result from the age check.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>

#include "crosspromo/CPDateHandler.h"
#include "support/WorldFixture.h"

namespace {

using namespace std::chrono;
using Date = CPDateHandler::Date;

// The time parts default to zero, so a bare date means midnight.
Date at(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
    return sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s};
}

class CPDateHandlerTest : public tw::test::WorldFixture {
protected:
    CPDateHandlerTest() {
        // The callback reads the member at each call, so a test could move the time by assigning
        // to now. It holds the fixture's address and must not be called after the fixture is gone.
        CPDateHandler::SetClock([this] { return now; });
    }
    Date now = at(2024, 5, 17, 9);
};

TEST_F(CPDateHandlerTest, KitDatesAreWrittenAndReadInTheirPattern) {
    EXPECT_EQ(CPDateHandler::StringFromDate(at(2024, 2, 29, 23, 5, 7)), "2024/02/29 23:05:07");
    EXPECT_EQ(CPDateHandler::MinValueDate(), "0001/01/01 00:00:00");
    EXPECT_EQ(CPDateHandler::CurrentDate(), "2024/05/17 09:00:00");
    EXPECT_EQ(CPDateHandler::DateFromString("0001/01/01 00:00:00"), CPDateHandler::MinDate());

    struct Case {
        const char* text;
        std::optional<Date> date;
    };
    // Spaces around the text, other separators, single digits and missing time parts are accepted,
    // the missing parts counting as zero. Impossible dates, hour 24 and trailing words are not.
    for (const Case& c :
         {Case{"2024/02/29 23:05:07", at(2024, 2, 29, 23, 5, 7)}, Case{" 2024-5-7T08:09Z ", at(2024, 5, 7, 8, 9)},
          Case{"2024.05.07", at(2024, 5, 7)}, Case{"2023/02/29 00:00:00", std::nullopt},
          Case{"2024/05/07 24:00:00", std::nullopt}, Case{"2024/05/07 10:00:00 trailing", std::nullopt},
          Case{"", std::nullopt}, Case{"17 May 2024", std::nullopt}}) {
        EXPECT_EQ(CPDateHandler::TryDateFromString(c.text), c.date) << c.text;
    }
    EXPECT_EQ(CPDateHandler::DateFromString("soon"), now) << "an unreadable date reads as now";
}

TEST_F(CPDateHandlerTest, AgeChecksTreatFutureAndUnreadableDatesAsExpired) {
    EXPECT_DOUBLE_EQ(CPDateHandler::HoursDifferenceBetween("2024/05/16 09:00:00", "2024/05/17 10:30:00"), 25.5);
    // From 10:00 the day before to 09:00 is 23 hours, still under the limit; the next line shows
    // that exactly 24 already counts as expired.
    EXPECT_FALSE(CPDateHandler::HoursDifferenceWithNow("2024/05/16 10:00:00", 24));
    EXPECT_TRUE(CPDateHandler::HoursDifferenceWithNow("2024/05/16 09:00:00", 24));
    EXPECT_TRUE(CPDateHandler::HoursDifferenceWithNow("2024/05/17 10:00:00", 24)) << "ahead of the clock";
    EXPECT_TRUE(CPDateHandler::HoursDifferenceWithNow("tomorrow", 24));
    EXPECT_TRUE(CPDateHandler::HoursDifferenceWithNow(CPDateHandler::MinValueDate(), 24));
}

TEST_F(CPDateHandlerTest, HttpDatesAreEnglishWhateverTheLocale) {
    // A French or German locale would name days and months in its own language through strftime.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    for (const char* locale : {"fr_FR.UTF-8", "de_DE.UTF-8", "C.UTF-8"}) {
        // A locale that is not installed is skipped, so the test also runs on machines that lack
        // some of them.
        if (!std::setlocale(LC_ALL, locale)) continue;
        EXPECT_EQ(CPDateHandler::HttpDate(CPDateHandler::MinDate()), "Mon, 01 Jan 0001 00:00:00 GMT") << locale;
        EXPECT_EQ(CPDateHandler::HttpDate(at(1994, 11, 6, 8, 49, 37)), "Sun, 06 Nov 1994 08:49:37 GMT") << locale;
        EXPECT_EQ(CPDateHandler::DateFromHttpDate("Sun, 06 Nov 1994 08:49:37 GMT"), at(1994, 11, 6, 8, 49, 37))
            << locale;
        EXPECT_EQ(CPDateHandler::StringFromDate(at(2024, 2, 29, 23, 5, 7)), "2024/02/29 23:05:07") << locale;
    }
    std::setlocale(LC_ALL, before.c_str());
    for (const char* bad :
         {"Sun, 6 Nov 1994 08:49:37 GMT", "Sunday, 06-Nov-94 08:49:37 GMT", "Sun, 06 Nov 1994 08:49:37",
          "Sun, 31 Feb 1994 08:49:37 GMT", "Sun, 06 Nov 1994 08:49:37 GMT\r\nX-Injected: 1", ""}) {
        EXPECT_EQ(CPDateHandler::DateFromHttpDate(bad), std::nullopt) << bad;
    }
}

}  // namespace

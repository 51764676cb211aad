/*
 * Pins the text of shortened money amounts and the suffix for each thousands group. A table drives
 * the formatter through its three flag combinations, and separate cases cover the largest double,
 * non-finite input and the ends of the suffix range.
 */
#include "core/QuillonOther.h"

#include <cmath>

#include <gtest/gtest.h>

using QuillonUtils::Other;

namespace {

struct FormatCase {
    double n;
    const char* large;
    const char* small;
    const char* smallTwoDecimals;
};

// Large keeps up to six digits before it cuts groups of three, so 1234567 gives 1,234K. Small
// keeps up to three and adds decimals only below 100 units: 12.3K but 123K. Decimals are cut, not
// rounded (1999 gives 1.9K), and trailing zeros go, so 1050 is 1K with one decimal and 1.05K with
// two.
const FormatCase kCases[] = {
    {7, "7", "7", "7"},
    {999, "999", "999", "999"},
    {1000, "1,000", "1K", "1K"},
    {1234, "1,234", "1.2K", "1.23K"},
    {1500, "1,500", "1.5K", "1.5K"},
    {1050, "1,050", "1K", "1.05K"},
    {1999, "1,999", "1.9K", "1.99K"},
    {12345, "12,345", "12.3K", "12.34K"},
    {123456, "123,456", "123K", "123K"},
    {999999, "999,999", "999K", "999K"},
    {1234567, "1,234K", "1.2M", "1.23M"},
    {1999999, "1,999K", "1.9M", "1.99M"},
    {123456789, "123,456K", "123M", "123M"},
    {1234567890, "1,234M", "1.2B", "1.23B"},
    {1e15, "1,000T", "1aa", "1aa"},
    {1e18, "1,000aa", "1ab", "1ab"},
    {0, "0", "0", "0"},
    {0.5, "0", "0", "0"},  // halves go to the even neighbour
    {1.5, "2", "2", "2"},
    {12.5, "12", "12", "12"},
    {13.5, "14", "14", "14"},
    {-1234, "1,234", "1.2K", "1.23K"},  // magnitude only
    {1234.5, "1,234", "1.2K", "1.23K"},
};

TEST(QuillonOther, ShortMoneyFormatCutsDigitsAndAddsSuffixes) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(Other::SetStringNumberInFormatK(c.n, false, false), c.large);
        EXPECT_EQ(Other::SetStringNumberInFormatK(c.n, true, false), c.small);
        EXPECT_EQ(Other::SetStringNumberInFormatK(c.n, true, true), c.smallTwoDecimals);
    }
}

// With 101 groups cut, 96 remains after the five leading suffixes: 96 / 26 = 3 gives d and 96 mod
// 26 = 18 gives s.
TEST(QuillonOther, HugeAndNonFiniteAmountsStillFormat) {
    // The largest double has 309 exact digits: 101 groups are cut.
    EXPECT_EQ(Other::SetStringNumberInFormatK(1.7976931348623157e308, false, false), "179,769ds");
    EXPECT_EQ(Other::SetStringNumberInFormatK(NAN, false, false), "0");
    EXPECT_EQ(Other::SetStringNumberInFormatK(INFINITY, true, false), "0");
}

TEST(QuillonOther, SuffixesRunFromNamedToTwoLetters) {
    // Second letter from (n - 5) mod 26, first from (n - 5) / 26.
    const std::pair<int, const char*> cases[] = {{0, ""},   {1, "K"},   {2, "M"},   {3, "B"},    {4, "T"},  {5, "aa"},
                                                 {6, "ab"}, {30, "az"}, {31, "ba"}, {680, "zz"}, {681, ""}, {-1, ""}};
    for (const auto& [n, suffix] : cases) EXPECT_EQ(Other::getSuffixForK(n), suffix) << n;
}

}  // namespace

// Every A/B parameter has a range a designer tunes within; a document's number outside it counts as
// missing, so the built-in value applies.
#include <cstdint>
#include <limits>
#include <set>
#include <variant>

#include "ABTestFixture.h"
#include "abtest/ABTestDocument.h"
#include "engine/Resources.h"
#include "support/ABTestValues.h"

namespace {

using tw::test::ABTestFixture;
using Json = nlohmann::ordered_json;
using P = ABTestParameters;
using Member = std::variant<bool P::*, std::int32_t P::*, float P::*>;

// The pointer to member lets one loop read fields of three types, so a new parameter needs a row
// here and no code of its own.
struct Row {
    const char* key;
    Member member;
    double min = 0;  // booleans take both values
    double max = 1;
    // Must be large enough to leave the range after conversion. Integers need a full 1, because
    // anything smaller could be cut back onto the bound; the float rows set a finer one.
    double step = 1;  // the distance outside the range that must be refused
};

// The ranges README's A/B section promises.
const Row kRanges[] = {
    {"InterstitialsLevelUp", &P::InterstitialsLevelUp},
    {"InterstitialsSellAllBoxes", &P::InterstitialsSellAllBoxes},
    {"InterstitialsSpeedBoost", &P::InterstitialsSpeedBoost},
    {"InterstitialsGoldenAnt", &P::InterstitialsGoldenAnt},
    {"InterstitialsFrequencyInSeconds", &P::InterstitialsFrequencyInSeconds, 0, 86400},
    {"InterstitialsDelayInSeconds", &P::InterstitialsDelayInSeconds, 0, 86400},
    {"InterstitialsUnlockAtLevel", &P::InterstitialsUnlockAtLevel, 0, 1500},
    {"BannerEnabled", &P::BannerEnabled},
    {"LvlReachForDisplay1", &P::LvlReachForDisplay1, 0, 1500},
    {"LvlReachForDisplay2", &P::LvlReachForDisplay2, 0, 1500},
    {"LvlReachForDisplay3", &P::LvlReachForDisplay3, 0, 1500},
    {"RatingPopupDelayInSeconds", &P::RatingPopupDelayInSeconds, 0, 86400},
    {"RatingPopupFrequencyInHours", &P::RatingPopupFrequencyInHours, 0, 8760, 0.01},
    {"InABTestsFilter", &P::InABTestsFilter, 0, 100},
    {"XpMultiplier", &P::XpMultiplier, 0.01, 100, 0.001},
    {"GoldenButtonTop", &P::GoldenButtonTop},
    {"ForcedRVOnBonus", &P::ForcedRVOnBonus},
    {"MultiplierGoldenBonusSecondRVOn", &P::MultiplierGoldenBonusSecondRVOn},
    {"MultiplierGoldenBonusSecondRVValue", &P::MultiplierGoldenBonusSecondRVValue, 0.1, 12, 0.01},
    {"GoldenAntBonus", &P::GoldenAntBonus},
    {"GoldenAntBonusStartDelayInSecond", &P::GoldenAntBonusStartDelayInSecond, 0, 86400},
    {"GoldenAntBonusFrequencyInSecond", &P::GoldenAntBonusFrequencyInSecond, 10, 86400},
    {"GoldenAntBonusShowTimeInSecond", &P::GoldenAntBonusShowTimeInSecond, 2, 120},
    {"SpeedBoostBonus", &P::SpeedBoostBonus},
    {"SpeedBoostBonusStartDelayInSecond", &P::SpeedBoostBonusStartDelayInSecond, 0, 86400},
    {"SpeedBoostBonusFrequencyInSecond", &P::SpeedBoostBonusFrequencyInSecond, 10, 86400},
    {"SpeedBoostBonusShowTimeInSecond", &P::SpeedBoostBonusShowTimeInSecond, 5, 600},
    {"PopupType", &P::PopupType, 0, 9},
    {"PrestigeSystem", &P::PrestigeSystem},
    {"PrestigeSystemType", &P::PrestigeSystemType, 0, 9},
};

// Brings the three field types to one: false and true become 0 and 1, and integers stay exact.
// Floats carry their rounding along, which is why the callers compare numbers with
// EXPECT_FLOAT_EQ.
double valueOf(const P& parameters, const Member& member) {
    return std::visit([&](auto pointer) { return static_cast<double>(parameters.*pointer); }, member);
}

bool isBoolean(const Member& member) { return std::holds_alternative<bool P::*>(member); }

// The parameters a document with the one value gives (its other keys are the built-in ones).
P withValue(const char* key, const Json& value) {
    // Needs the resource folder set beforehand, because both the document's other keys and the
    // fallback for a refused value come from the built-in document.
    return ABTestAnt::ParametersOf(ABTestFixture::Document({{key, value}}).dump());
}

TEST(ABTestRanges, EveryParameterTakesItsRangeAndRefusesWhatLiesOutside) {
    engine::Resources::SetFolder(TW_ASSETS_DIR);
    const P builtIn = tw::test::BuiltInABParameters();
    std::set<std::string> covered;
    for (const Row& row : kRanges) {
        covered.insert(row.key);
        // A boolean has no outside to test, so both values are tried and the numeric checks are
        // skipped.
        if (isBoolean(row.member)) {
            for (const bool value : {false, true}) {
                EXPECT_EQ(valueOf(withValue(row.key, value), row.member), value ? 1.0 : 0.0) << row.key;
            }
            continue;
        }
        const double builtInValue = valueOf(builtIn, row.member);
        // The built-in value replaces refused ones, so it has to satisfy the range itself.
        EXPECT_GE(builtInValue, row.min) << row.key << ": the built-in value lies in the range";
        EXPECT_LE(builtInValue, row.max) << row.key << ": the built-in value lies in the range";
        // Both bounds belong to the range: a golden ant show time of 2 or 120 is taken as it
        // stands.
        for (const double inside : {row.min, row.max}) {
            EXPECT_FLOAT_EQ(valueOf(withValue(row.key, inside), row.member), inside) << row.key << " = " << inside;
        }
        // One step beyond either bound must give the built-in value. For the show time these are 1
        // and 121, for XpMultiplier 0.009 and 100.001.
        for (const double outside : {row.min - row.step, row.max + row.step}) {
            EXPECT_FLOAT_EQ(valueOf(withValue(row.key, outside), row.member), builtInValue)
                << row.key << " = " << outside;
        }
    }
    const Json defaults = Json::parse(ABTestFixture::BuiltInText())["DefaultValue"];
    // The set holds a repeated key once, so a doubled row cannot hide a missing one. The size
    // alone would still accept a misspelt key in place of a real one, so the names are compared as
    // well.
    EXPECT_EQ(covered.size(), defaults.size()) << "a parameter without a range row";
    for (const auto& [key, value] : defaults.items()) EXPECT_TRUE(covered.count(key)) << key;
}

TEST(ABTestRanges, NumbersAreTruncatedTowardZeroBeforeTheRangeIsChecked) {
    // The cut goes toward zero and not downward: -2.9 becomes -2, where rounding down would give
    // -3.
    EXPECT_EQ(ABTestDocument::TruncatedInteger(2.9, "k"), 2);
    EXPECT_EQ(ABTestDocument::TruncatedInteger(-2.9, "k"), -2);
    engine::Resources::SetFolder(TW_ASSETS_DIR);
    EXPECT_EQ(withValue("GoldenAntBonusShowTimeInSecond", 1.9).GoldenAntBonusShowTimeInSecond,
              tw::test::BuiltInABParameters().GoldenAntBonusShowTimeInSecond)
        << "1.9 is 1, below the range";
    // Checking the range before the cut would refuse -0.9 as below 0. Cut first, it becomes 0, the
    // lowest allowed level.
    EXPECT_EQ(withValue("InterstitialsUnlockAtLevel", -0.9).InterstitialsUnlockAtLevel, 0) << "-0.9 is 0";
}

// Needs the server and a whole launch, since the error lines are checked in the launch's log; the
// tests above only convert documents.
class ABTestRangesAtBoot : public ABTestFixture {};

// The values that broke the game: levels worth 10^48, a golden ant every frame, adverts without pause.
TEST_F(ABTestRangesAtBoot, AServedDocumentsWildValuesGiveWayToTheBuiltInOnesWithAnErrorEach) {
    // The smallest 32-bit integer still fits its field, so only the range refuses it. A number too
    // large for 32 bits would cost the whole document and not just the one value.
    const auto intMin = std::numeric_limits<std::int32_t>::min();
    // 1.4e-45 is about the smallest positive float. It would pass a plain check for above 0 and is
    // stopped only by the lower bound of 0.01. The start delay of 45 lies in its range and shows
    // that the rest of the document still counts.
    Serve(Document({{"XpMultiplier", 1.4e-45},
                    {"GoldenAntBonusFrequencyInSecond", 0},
                    {"InterstitialsFrequencyInSeconds", intMin},
                    {"InterstitialsDelayInSeconds", intMin},
                    {"SpeedBoostBonusStartDelayInSecond", 45}}));
    ASSERT_EQ(Launch(), true);
    const P builtIn = tw::test::BuiltInABParameters();
    EXPECT_FLOAT_EQ(AB().XpMultiplier(), builtIn.XpMultiplier);
    EXPECT_EQ(AB().GoldenAntBonusFrequencyInSecond(), builtIn.GoldenAntBonusFrequencyInSecond);
    EXPECT_EQ(AB().InterstitialsFrequencyInSeconds(), builtIn.InterstitialsFrequencyInSeconds);
    EXPECT_EQ(AB().InterstitialsDelayInSeconds(), builtIn.InterstitialsDelayInSeconds);
    EXPECT_EQ(AB().SpeedBoostBonusStartDelayInSecond(), 45) << "the values in range are taken";
    // The message names the key and the refused number, so a designer can find the entry to
    // correct.
    EXPECT_TRUE(LoggedSinceLaunch(
        "The variable (GoldenAntBonusFrequencyInSecond) = 0 is out of its range! Default value is used."));
    EXPECT_TRUE(
        LoggedSinceLaunch("The variable (InterstitialsDelayInSeconds) = -2147483648 is out of its range! "
                          "Default value is used."));
}

}  // namespace

/*
 * Checks how a player joins an A/B test and what becomes of the membership later. A first launch
 * draws a number against the document's percentage and stores the name of the joined test; later
 * launches only follow the stored name. Tests that depend on the draw fix it through
 * LaunchDrawing, and each outcome is read from the stored name, the log and the count of join
 * events.
 */
#include <filesystem>

#include "ABTestFixture.h"
#include "core/GDAnts.h"
#include "engine/Resources.h"
#include "support/ABTestValues.h"
#include "support/TempDataFolder.h"

namespace {

using tw::test::ABTestFixture;
using Json = nlohmann::ordered_json;

class ABTestEnrolment : public ABTestFixture {
protected:
    static Json TwoTests() {
        // The keys are ones the game knows, so both tests are available. The fraction in 5.7 is
        // there to show the cut to 5.
        return Json{{"FastLevels", {{"XpMultiplier", 2.0}, {"InterstitialsUnlockAtLevel", 5.7}}},
                    {"LateAnt", {{"GoldenAntBonusStartDelayInSecond", 300}}}};
    }
};

TEST_F(ABTestEnrolment, AFirstLaunchJoinsWhenTheDrawIsWithinThePercentage) {
    struct Case {
        double percent;
        int draw;  // 1 to 99
        bool joins;
    };
    // A draw joins when it is not above the percentage: 50 joins at 50 and 51 does not. Draws run
    // from 1 to 99, so 100 admits everyone, while 0 and -5 admit nobody.
    for (const Case c : {Case{0, 1, false}, Case{50, 50, true}, Case{50, 51, false}, Case{99, 99, true},
                         Case{100, 99, true}, Case{-5, 1, false}, Case{49.9, 49, true}}) {
        // Enrolment happens only at a first launch, so each case needs a blank record.
        GDAnts::SetData(GDContainer{});
        Serve(Document({{"InABTestsFilter", c.percent}}, TwoTests()));
        ASSERT_EQ(LaunchDrawing(c.draw), true);
        // The log shows the percentage cut to a whole number: 49.9 appears as 49%.
        const std::string percent = std::to_string(static_cast<int>(c.percent));
        EXPECT_TRUE(LoggedSinceLaunch("Attempt to run AB testing. The current probability of running the AB test is " +
                                      percent + "%"))
            << c.percent;
        EXPECT_EQ(!Stored().NameRunningAbTest.empty(), c.joins) << c.percent << " " << c.draw;
        EXPECT_EQ(LoggedSinceLaunch("Ab test rejected."), !c.joins) << c.percent << " " << c.draw;
        EXPECT_EQ(JoinEvents(), c.joins ? 1 : 0) << c.percent << " " << c.draw;
    }
}

TEST_F(ABTestEnrolment, TheJoinedTestOverridesItsKeysAtEveryLaunchUntilItLeavesTheDocument) {
    Json tests = TwoTests();
    // Without LateAnt, FastLevels is the only available test, so the choice does not depend on
    // chance. The added test has a key the game lacks, which makes it unavailable.
    tests.erase("LateAnt");
    tests["Unknown"] = {{"NoSuchKey", 1}};
    Serve(Document({{"InABTestsFilter", 100}}, tests));
    ASSERT_EQ(LaunchDrawing(1), true);
    EXPECT_TRUE(LoggedSinceLaunch("AB test (FastLevels) is available."));
    EXPECT_TRUE(LoggedSinceLaunch("AB test (Unknown) is NOT available: Missing some variables."));
    EXPECT_TRUE(LoggedSinceLaunch("AB Test (FastLevels) is started!"));
    EXPECT_TRUE(Logged("AnalyticManager>> send EVENT: JoinABTestPanel; P_NAME: FastLevels"));
    EXPECT_EQ(JoinEvents(), 1);
    EXPECT_EQ(Stored().NameRunningAbTest, "FastLevels");
    EXPECT_FLOAT_EQ(AB().XpMultiplier(), 2.0f);
    EXPECT_EQ(AB().InterstitialsUnlockAtLevel(), 5);
    EXPECT_EQ(AB().GoldenAntBonusStartDelayInSecond(), tw::test::BuiltInABParameters().GoldenAntBonusStartDelayInSecond)
        << "keys the test leaves out keep the defaults";

    // No draw is fixed this time: the name comes from the saved game.
    ASSERT_EQ(Launch(), true);
    EXPECT_TRUE(LoggedSinceLaunch("AB test (FastLevels) is active."));
    EXPECT_TRUE(LoggedSinceLaunch("Set AB TEST value: XpMultiplier=2.0"));
    EXPECT_EQ(JoinEvents(), 0) << "joined once, at the first launch";

    // The test is still listed but overrides nothing, so the player stays in it and gets the
    // default of 1.
    Serve(Document({{"InABTestsFilter", 100}}, Json{{"FastLevels", Json::object()}}));
    ASSERT_EQ(Launch(), true);
    EXPECT_TRUE(
        LoggedSinceLaunch("AB test (FastLevels) is EMPTY! This is a strange behavior. The default value is used."));
    EXPECT_FLOAT_EQ(AB().XpMultiplier(), 1.0f);

    // The player's test is gone while another one admits everybody. The stored name must be
    // cleared and the new test not joined.
    Serve(Document({{"InABTestsFilter", 100}}, Json{{"Other", {{"XpMultiplier", 4.0}}}}));
    ASSERT_EQ(Launch(), true);
    EXPECT_TRUE(LoggedSinceLaunch(
        "Attention! AB test (FastLevels) is NOT in the current CACHE JSON! This AB test will be DISABLED!"));
    EXPECT_EQ(Stored().NameRunningAbTest, "");
    EXPECT_FLOAT_EQ(AB().XpMultiplier(), 1.0f) << "later launches never enrol";
    ASSERT_EQ(Launch(), true);
    EXPECT_TRUE(LoggedSinceLaunch("No AB test is active!"));
}

TEST_F(ABTestEnrolment, NoTestsOrNoKnownTestsRejectTheEnrolment) {
    struct Case {
        std::optional<Json> tests;
        const char* line;
    };
    const Case cases[] = {
        {std::nullopt, "Attention! The current CACHE json does NOT contain AB tests! Ab test rejected."},
        {Json{{"Odd", {{"Nope", true}}}}, "Ab test rejected because NO available AB tests."},
    };
    for (const Case& c : cases) {
        // Makes both cases first launches, since a later launch would not try to enrol at all.
        GDAnts::SetData(GDContainer{});
        Serve(Document({{"InABTestsFilter", 100}}, c.tests));
        ASSERT_EQ(Launch(), true);
        EXPECT_TRUE(LoggedSinceLaunch(c.line)) << c.line;
        EXPECT_EQ(Stored().NameRunningAbTest, "");
        EXPECT_TRUE(LoggedSinceLaunch("No AB test is active!")) << "the defaults still apply";
    }
}

TEST_F(ABTestEnrolment, ARolledBackDocumentTakesItsTestAlongAndAnnouncesNothing) {
    // The built-in document knows a test of the rejected document's name: only the name going back with
    // the cache keeps the player out of it.
    const Json builtIn = Document({{"InABTestsFilter", 0}}, Json{{"Fast", {{"XpMultiplier", 3.0}}}});
    const auto assets = dataFolder / "assets";
    std::filesystem::create_directories(assets / "abtest");
    tw::test::WriteBytes(assets / "abtest" / "tunnel_works.json", builtIn.dump());
    engine::Resources::SetFolder(assets);
    // The key is known, so the test counts as available and is started. The text "double" fails
    // only when the values are applied, after the name has been stored.
    Serve(Document({{"InABTestsFilter", 100}}, Json{{"Fast", {{"XpMultiplier", "double"}}}}));

    ASSERT_EQ(LaunchDrawing(1), true);
    EXPECT_TRUE(LoggedSinceLaunch("AB Test (Fast) is started!"));
    EXPECT_TRUE(
        LoggedSinceLaunch("ERROR! (System.FormatException). The CACHE JSON was returned to the previous version."));
    EXPECT_EQ(Stored().CacheAbTestJson, builtIn.dump());
    EXPECT_EQ(Stored().NameRunningAbTest, "");
    EXPECT_FLOAT_EQ(AB().XpMultiplier(), 1.0f) << "the built-in test's value was applied";
    // The start was logged, but no join event may go out for a test that was rolled back.
    EXPECT_EQ(JoinEvents(), 0);
}

}  // namespace

/*
 * Runs the A/B engine through whole launches and checks which document it ends on: the served one,
 * the last good one or the built-in one. Most tests set what the server answers, launch, and then
 * compare the stored cache, the parameters and the log lines. The stored record carries over from
 * one launch to the next, so tests that need a first launch blank it beforehand. The ABTestValues
 * tests need no server and turn documents or parameters into values directly.
 */
#include <chrono>

#include "ABTestFixture.h"
#include "core/GDAnts.h"
#include "engine/DataFolder.h"
#include "engine/Device.h"
#include "engine/Resources.h"
#include "support/ABTestValues.h"

namespace {

using tw::test::ABTestFixture;
using Json = nlohmann::ordered_json;

class ABTestEngine : public ABTestFixture {};

TEST_F(ABTestEngine, TheDownloadReplacesTheCacheOnlyWhenItCanBeApplied) {
    tw::test::SilentServer silent;
    // 2.5 differs from the built-in multiplier of 1, so the value alone shows which document was
    // applied.
    const std::string served = Document({{"XpMultiplier", 2.5}}).dump();
    std::string deep;
    // Opens 200 objects and closes none. Parsing has to end in an ordinary error that the engine
    // can roll back from.
    for (int i = 0; i < 200; ++i) deep += "{\"a\":";
    struct Case {
        const char* what;
        std::string url;
        int status;
        std::string body;
        // True once a body arrived with status 200, even if it could not be applied: the garbage
        // body reports true although the cache goes back to the earlier document.
        bool success;      // the callback's flag
        bool cacheServed;  // else the cache is the built-in document of the first launch
        std::string line;  // one line the case must log
    };
    // Two kinds of failure are told apart here. A failed download leaves the cache alone and
    // reports false. A body that arrives but cannot be applied reports true and is rolled back,
    // with the FormatException line for a value of the wrong kind and the UNKNOWN ERROR line for
    // the others. The integer 1e12 is a proper number but exceeds the 32-bit maximum of
    // 2147483647.
    const Case cases[] = {
        {"served document", DocumentUrl(), 200, served, true, true, "CACHE JSON is UPDATED."},
        {"error status", DocumentUrl(), 500, served, false, false,
         "Download of JSON (" + DocumentUrl() + ") ERROR: HTTP status 500"},
        {"not modified: no body to apply", DocumentUrl(), 304, served, false, false,
         "Download of JSON (" + DocumentUrl() + ") ERROR: HTTP status 304"},
        {"nothing listens", "http://127.0.0.1:1" + std::string(kPath), 200, served, false, false,
         "CACHE JSON is NOT updated."},
        {"server never answers", silent.Url(kPath), 200, served, false, false, "CACHE JSON is NOT updated."},
        {"garbage body", DocumentUrl(), 200, "<html>try again later</html>", true, false,
         "UNKNOWN ERROR! The CACHE JSON was returned to the previous version."},
        {"bytes that are not text", DocumentUrl(), 200, "\xff\xfe{\"DefaultValue\":{}}", true, false,
         "UNKNOWN ERROR! The CACHE JSON was returned to the previous version."},
        {"value of the wrong kind", DocumentUrl(), 200, Document({{"XpMultiplier", "fast"}}).dump(), true, false,
         "ERROR! (System.FormatException). The CACHE JSON was returned to the previous version."},
        {"no defaults", DocumentUrl(), 200, R"({"ABTests":{}})", true, false,
         "UNKNOWN ERROR! The CACHE JSON was returned to the previous version."},
        {"nested without end", DocumentUrl(), 200, deep, true, false,
         "UNKNOWN ERROR! The CACHE JSON was returned to the previous version."},
        {"integer beyond 32 bits", DocumentUrl(), 200, Document({{"PopupType", 1e12}}).dump(), true, false,
         "UNKNOWN ERROR! The CACHE JSON was returned to the previous version."},
    };
    for (const Case& c : cases) {
        // A blank record makes each case a first launch. Otherwise the good document of the first
        // case would stay in the cache, and a rollback would return to it and not to the built-in
        // one.
        GDAnts::SetData(GDContainer{});
        Serve(c.body, c.status);
        // Only the silent server gets the short timeout, since that case has to wait it out. The
        // others keep 5 s so that a loaded machine does not fail them.
        const bool hangs = c.url == silent.Url(kPath);
        const auto started = std::chrono::steady_clock::now();
        // Launch returns an optional, and an empty one equals neither true nor false, so a
        // callback that does not come fails the case whichever flag is expected.
        EXPECT_EQ(Launch(c.url, hangs ? 0.5 : 5), c.success) << c.what;
        if (hangs) {
            EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3)) << c.what;
        }
        EXPECT_TRUE(LoggedSinceLaunch(c.line)) << c.what << ": " << c.line;
        EXPECT_TRUE(LoggedSinceLaunch("Initialization is finished.")) << c.what;
        EXPECT_FALSE(Stored().FirstStart) << c.what;
        EXPECT_EQ(Stored().CacheAbTestJson, c.cacheServed ? served : BuiltInText()) << c.what;
        EXPECT_FLOAT_EQ(AB().XpMultiplier(), c.cacheServed ? 2.5f : 1.0f) << c.what;
        // A refused body, such as the one with bytes that are not valid UTF-8, must not linger in
        // the record and spoil a later save.
        EXPECT_TRUE(GDAnts::Save()) << c.what << ": the record stays writable";
    }
}

TEST_F(ABTestEngine, ALaterLaunchKeepsTheLastGoodDocument) {
    const std::string good = Document({{"GoldenAntBonusStartDelayInSecond", 7}}).dump();
    Serve(good);
    ASSERT_EQ(Launch(), true);
    // The first pair is a failed download, the second a body that arrives but breaks off. Both
    // must leave the cached document and its value of 7 in place.
    for (const auto& [body, status] : {std::pair<std::string, int>{good, 503}, {"{\"DefaultValue\": [", 200}}) {
        Serve(body, status);
        Launch();
        EXPECT_EQ(Stored().CacheAbTestJson, good) << body;
        EXPECT_EQ(AB().GoldenAntBonusStartDelayInSecond(), 7) << body;
    }
    // Shows that the last launch started from the good document read back from the saved game.
    EXPECT_TRUE(LoggedSinceLaunch("Current CACHE JSON (before attempting to update) json:\n " + good));
}

TEST_F(ABTestEngine, KeysMissingFromTheCacheTakeTheBuiltInValues) {
    // Document() removes keys given as null, so two keys are really absent. SpeedBoostBonus is
    // present with the value false, which must not be taken for a missing key. The unknown key
    // must not get the document refused.
    Serve(
        Document({{"XpMultiplier", nullptr}, {"PopupType", nullptr}, {"SpeedBoostBonus", false}, {"NotAGameKey", 3}}));
    ASSERT_EQ(Launch(), true);
    for (const char* key : {"XpMultiplier", "PopupType"}) {
        EXPECT_TRUE(LoggedSinceLaunch(std::string("The variable (") + key +
                                      ") is NOT in current CACHE json! This is not very good! Default value is used."));
    }
    EXPECT_TRUE(LoggedSinceLaunch("Set CACHE DEFAULT value: SpeedBoostBonus = false"));
    const ABTestParameters builtIn = tw::test::BuiltInABParameters();
    EXPECT_FLOAT_EQ(AB().XpMultiplier(), builtIn.XpMultiplier);
    EXPECT_EQ(AB().PopupType(), builtIn.PopupType);
    EXPECT_FALSE(AB().SpeedBoostBonus());
}

TEST_F(ABTestEngine, ARestoredBackupThatCannotBeAppliedStillEndsOnTheBuiltInDocument) {
    for (const char* damaged : {"not json at all", "{}", R"({"DefaultValue":{"XpMultiplier":"x"}})"}) {
        GDAnts::SetData(GDContainer{});
        // Marks the record as a later launch, so the damaged cache is what the engine starts from.
        // The download cannot be applied either, and going back to the damaged text fails as well,
        // which leaves the built-in document as the last resort.
        Stored().FirstStart = false;
        Stored().CacheAbTestJson = damaged;
        Stored().NameRunningAbTest = "Gone";
        // The explicit std::string picks the overload: a bare literal converts to both std::string
        // and Json, and the call would be ambiguous.
        Serve(std::string("still not json"));
        EXPECT_EQ(Launch(), true) << damaged;
        EXPECT_TRUE(LoggedSinceLaunch("Initialization is finished.")) << damaged;
        EXPECT_EQ(Stored().CacheAbTestJson, BuiltInText()) << damaged;
        EXPECT_EQ(Stored().NameRunningAbTest, "") << damaged << ": the built-in document has no tests";
        EXPECT_FLOAT_EQ(AB().XpMultiplier(), 1.0f) << damaged;
    }
}

TEST_F(ABTestEngine, AFirstLaunchWithoutNetworkCachesThePlatformsBuiltInDocument) {
    struct Case {
        engine::Platform platform;
        const char* asset;
    };
    for (const Case c :
         {Case{engine::Platform::Android, "tunnel_works_and.json"}, Case{engine::Platform::IOS, "tunnel_works.json"}}) {
        engine::DeviceProfile profile;
        profile.platform = c.platform;
        engine::Device::SetProfile(profile);
        GDAnts::SetData(GDContainer{});
        // Expecting false, and not an empty result, means the callback did run and reported the
        // failed download.
        EXPECT_EQ(Launch(kNoServer), false);
        EXPECT_TRUE(LoggedSinceLaunch("This is the first launch of the game.")) << c.asset;
        EXPECT_TRUE(LoggedSinceLaunch("RESOURCE JSON is added to CACHE JSON.")) << c.asset;
        // The fallback "?" makes an asset that cannot be read fail the comparison, where an empty
        // text might match an empty cache.
        EXPECT_EQ(Stored().CacheAbTestJson,
                  engine::DataFolder::ReadText(std::string(TW_ASSETS_DIR) + "/abtest/" + c.asset).value_or("?"));
        ASSERT_EQ(Launch(kNoServer), false);
        EXPECT_FALSE(LoggedSinceLaunch("This is the first launch of the game."))
            << "the next launch retries the download only";
    }
}

TEST_F(ABTestEngine, ASecondInitInTheSameProcessIsIgnored) {
    Serve(Document());
    ASSERT_EQ(Launch(), true);
    // The engine from Launch() is still in the world, so this one is a second instance beside it.
    auto* second = engine::GameObject::Create("ABTest")->AddComponent<ABTestAnt>();
    bool called = false;
    second->Init(DocumentUrl(), [&called](bool) { called = true; });
    // Gives a callback put off to a later frame the chance to arrive before its absence is
    // checked.
    StepFrames(5);
    EXPECT_FALSE(called);
    EXPECT_NE(ABTest::Instance(), second);
}

// Values as the document writes them and as the game reads them.
TEST(ABTestValues, NumbersAreTruncatedOrNarrowedAndDivisorsAbove0) {
    engine::Resources::SetFolder(TW_ASSETS_DIR);  // keys a document lacks come from the built-in one
    const auto read = [](const Json& defaults) {
        return ABTestAnt::ParametersOf(ABTestFixture::Document(defaults).dump());
    };
    EXPECT_EQ(read({{"InterstitialsUnlockAtLevel", 2.9}}).InterstitialsUnlockAtLevel, 2);
    EXPECT_EQ(read({{"PopupType", 2.0}}).PopupType, 2);
    EXPECT_FLOAT_EQ(read({{"RatingPopupFrequencyInHours", 0.1}}).RatingPopupFrequencyInHours, 0.1f);
    EXPECT_FLOAT_EQ(read({{"XpMultiplier", 3}}).XpMultiplier, 3.0f);
    // Kinds are not converted into each other: a number is no boolean and the text "2" is no
    // integer. Both throw and do not fall back to the built-in value.
    EXPECT_THROW(read({{"GoldenAntBonus", 1}}), ABTest::FormatError);
    EXPECT_THROW(read({{"PopupType", "2"}}), ABTest::FormatError);

    const ABTestParameters builtIn = tw::test::BuiltInABParameters();
    // Both numbers lie below the two ranges, which start at 0.01 and 2. For the integer key -1.5
    // becomes -1 first. The show time is a divisor in GoldenAntAnimationSpeed, so a 0 must not get
    // through.
    for (const Json& bad : {Json(0), Json(-1.5)}) {
        EXPECT_FLOAT_EQ(read({{"XpMultiplier", bad}}).XpMultiplier, builtIn.XpMultiplier) << bad;
        EXPECT_EQ(read({{"GoldenAntBonusShowTimeInSecond", bad}}).GoldenAntBonusShowTimeInSecond,
                  builtIn.GoldenAntBonusShowTimeInSecond)
            << bad;
    }
}

TEST(ABTestValues, DerivedSwitches) {
    struct Case {
        std::int32_t popupType;
        bool prestige;
        std::int32_t prestigeType;
        std::int32_t showTime;
        bool newPopup;
        bool prestige1;
        float antSpeed;
    };
    // The speeds follow 16 / showTime: 16 gives 1, 20 gives 0.8 and 8 gives 2. Popup type 3 shows
    // that the new popup is not simply any type above 1. The last row has prestige type 1 with the
    // system switched off, so both conditions must hold.
    for (const Case c : {Case{1, true, 1, 16, false, true, 1.0f}, Case{2, true, 2, 20, true, false, 0.8f},
                         Case{3, false, 1, 8, false, false, 2.0f}}) {
        ABTestAnt values;
        ABTestParameters p;
        p.PopupType = c.popupType;
        p.PrestigeSystem = c.prestige;
        p.PrestigeSystemType = c.prestigeType;
        p.GoldenAntBonusShowTimeInSecond = c.showTime;
        values.SetParameters(p);
        EXPECT_EQ(values.NewPopupType(), c.newPopup) << c.popupType;
        EXPECT_EQ(values.UsePrestigeSystem_1(), c.prestige1) << c.prestige << c.prestigeType;
        EXPECT_FLOAT_EQ(values.GoldenAntAnimationSpeed(), c.antSpeed) << c.showTime;
    }
}

}  // namespace

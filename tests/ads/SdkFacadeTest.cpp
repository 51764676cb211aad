/*
 * Creates the ads facade under a chosen device profile and checks what comes out of it: the
 * objects and ad unit it builds, the order in which they start, and how deployment values are
 * checked. The profile has to be set before the facade is created, because the ad unit is chosen
 * during creation. The log serves as evidence for the start order and for rejected values. The
 * facade is shared by the whole process, so the fixture destroys it after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "ads/Deployment.h"
#include "ads/SDKsTW.h"
#include "ads/WrpMediationAds.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/World.h"
#include "plexa/PlexaManager.h"
#include "support/GameFixture.h"

namespace {

class Facade : public tw::test::GameFixture {
protected:
    // Creation does nothing while a facade exists, so one left behind would make the next test's
    // Create return false and keep the old ad unit.
    ~Facade() override { SDKs::Destroy(); }
    static void As(engine::Platform platform) {
        engine::DeviceProfile profile;
        profile.platform = platform;
        engine::Device::SetProfile(profile);
    }
};

TEST_F(Facade, CreationBuildsTheBundleFirstThenTheAdapterAndTheWrappersAndASecondDoesNothing) {
    engine::MainThreadDispatcher::Ensure();
    As(engine::Platform::Android);
    ASSERT_TRUE(SDKs::Create<SDKsTW>());
    engine::GameObject* plexa = nullptr;
    for (const auto& root : engine::World::Get().Roots()) {
        if (root->Name() == "Plexa") plexa = root.get();
    }
    ASSERT_NE(plexa, nullptr);
    ASSERT_NE(plexa->Find("CPKit"), nullptr) << "the kit's object under the bundle's";
    auto* manager = Plexa::PlexaManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager, SDKs::Instance()->PlexaManager());
    EXPECT_TRUE(manager->GDPR && manager->useCPKit);
    EXPECT_TRUE(plexa->SurvivesSceneLoad());
    // The order of the log: the bundle's version line, the adapter's start, then the finished facade.
    const auto& lines = LogLines();
    // A line that was never logged gets the position past the end, which would satisfy a "less
    // than" on its right side. The last comparison of the chain proves that the final line exists,
    // and with it the smaller positions before it.
    const auto at = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    };
    EXPECT_LT(at("PlexaLog : Version 1.9.6"), at("WrpMediationAds>> init mediation"));
    EXPECT_LT(at("WrpMediationAds>> init mediation"), at("SDKs>> created"));
    EXPECT_LT(at("SDKs>> created"), lines.end() - lines.begin());
    EXPECT_NE(dynamic_cast<WrpMediationAds*>(&SDKs::Instance()->AdsManager().Current()), nullptr);
    // Counted after the first creation, so a second bundle would raise the number even if Create
    // still returned false.
    const auto roots = engine::World::Get().Roots().size();
    EXPECT_FALSE(SDKs::Create<SDKsTW>());
    EXPECT_EQ(engine::World::Get().Roots().size(), roots) << "no second bundle";
}

TEST_F(Facade, OnTheDesktopTheFillerIsTheAdUnitAndNothingIsReady) {
    As(engine::Platform::Desktop);
    ASSERT_TRUE(SDKs::Create<SDKsTW>());
    // Current() returns a reference, so without an adapter there must still be a unit to answer;
    // the filler does so with false.
    AdsUnit& unit = SDKs::Instance()->AdsManager().Current();
    EXPECT_EQ(unit.nameOfAdsUnit(), "AdsUnitFilling");
    EXPECT_FALSE(unit.IsRewardedReady());
    EXPECT_FALSE(unit.IsInterstitialReady());
}

TEST_F(Facade, DeploymentValuesOfTheWrongFormAreNamedInOneErrorLineAndLeftEmpty) {
    const Deployment good = Deployment::Get();
    EXPECT_EQ(good.AttributionDevKey.size(), 22u);
    EXPECT_EQ(good.AndroidRewarded.size(), 32u);
    // Each rejected value breaks a different rule: wrong length, wrong letter case, an id used for
    // both banner and rewarded, non-hexadecimal letters, and an absent ios section. Parsing goes
    // on past them, so the valid androidAppId 54 is still read.
    const auto bad =
        Deployment::Parse(R"({"attributionDevKey": "short", "installTrackingKey": "lowercase0123456789abcdefghijklm",
        "adUnits": {"android": {"banner": "3f9a6c21d84b4e07a5c2b19e6d730f48", "rewarded": "3f9a6c21d84b4e07a5c2b19e6d730f48",
        "interstitial": "XYZ"}}, "crossPromotion": {"iosAppId": 17, "androidAppId": 54, "placement": "square_rewarded"}})");
    EXPECT_TRUE(bad.AttributionDevKey.empty());
    EXPECT_TRUE(bad.InstallTrackingKey.empty());
    EXPECT_TRUE(bad.AndroidInterstitial.empty());
    EXPECT_EQ(bad.CrossPromoAndroidAppId, 54);
    // Both the prefix and the key's name are required, so another deployment line in the log is
    // not taken for this one.
    const auto error = std::find_if(LogLines().begin(), LogLines().end(), [](const std::string& line) {
        return line.starts_with("SDKsTW>> deployment.json:") && line.find("attributionDevKey") != std::string::npos;
    });
    // Must stop the test on failure, because the loop below dereferences the iterator.
    ASSERT_NE(error, LogLines().end());
    for (const char* named :
         {"installTrackingKey is not 32 upper-case letters and digits",
          "adUnits.android.interstitial is not 32 lower-case hexadecimal digits",
          "the ad-unit id 3f9a6c21d84b4e07a5c2b19e6d730f48 stands twice", "adUnits.ios.banner is missing"}) {
        EXPECT_NE(error->find(named), std::string::npos) << named << " in " << *error;
    }
}

}  // namespace

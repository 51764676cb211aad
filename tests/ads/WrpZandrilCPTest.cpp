/*
 * Runs the cross-promotion wrapper through the real SDKs facade, with no server to answer it. One
 * test counts start attempts until they stop growing; the parameterised one checks which app id
 * and server the kit receives per platform. Every test creates the facade itself, and the fixture
 * destroys it afterwards.
 */
#include <gtest/gtest.h>

#include "ads/SDKsTW.h"
#include "ads/WrpZandrilCP.h"
#include "crosspromo/CrossPromotionKit.h"
#include "engine/Device.h"
#include "engine/MainThreadDispatcher.h"
#include "plexa/PlexaManager.h"
#include "support/GameFixture.h"

namespace {

// The facade's wrapper against a cross-promotion server that never answers (the fixture's closed port).
class CrossPromotionWrapper : public tw::test::GameFixture {
protected:
    ~CrossPromotionWrapper() override { SDKs::Destroy(); }
};

// A failed start is tried again four times, two seconds apart, and then the wrapper stays idle.
TEST_F(CrossPromotionWrapper, AFailingKitIsStartedFiveTimesInAllThenLeftAlone) {
    engine::MainThreadDispatcher::Ensure();
    ASSERT_TRUE(SDKs::Create<SDKsTW>());
    WrpZandrilCP* cp = SDKs::Instance()->CP();
    ASSERT_NE(cp, nullptr);
    ASSERT_TRUE(engine::HeadlessBackend::StepUntil([cp] { return cp->InitAttempts() == 5; }, 20));
    // Ten more seconds would hold several further retries at two-second spacing, so an unchanged
    // count shows that the wrapper has really stopped.
    RunFor(10);
    EXPECT_EQ(cp->InitAttempts(), 5);
    EXPECT_FALSE(cp->IsSquareReady());
}

struct PlatformCase {
    engine::Platform platform;
    int appId;
};

class CrossPromotionAppId : public CrossPromotionWrapper, public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(CrossPromotionAppId, TheKitStartsWithThePlatformsId) {
    // The profile must be in place before SDKs::Create: the kit is checked straight after that
    // call, with no frame stepped, and already carries its id.
    engine::DeviceProfile profile;
    profile.platform = GetParam().platform;
    engine::Device::SetProfile(profile);
    ASSERT_TRUE(SDKs::Create<SDKsTW>());
    const CrossPromotionKit* kit = Plexa::PlexaManager::Instance()->crossPromoManager.get();
    ASSERT_NE(kit, nullptr);
    EXPECT_TRUE(kit->IsInit());
    EXPECT_EQ(kit->AppId, GetParam().appId);
    EXPECT_EQ(kit->TargetServer, REQUEST_SERVER::PROD);
}

// Desktop has no id of its own and is expected to share the one of iOS.
INSTANTIATE_TEST_SUITE_P(Platforms, CrossPromotionAppId,
                         ::testing::Values(PlatformCase{engine::Platform::Android, 54},
                                           PlatformCase{engine::Platform::IOS, 17},
                                           PlatformCase{engine::Platform::Desktop, 17}));

}  // namespace

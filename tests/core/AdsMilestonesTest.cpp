/*
 * Runs the counter of watched reward videos up to and past its last milestone, once in the booted
 * game and once from saved data that is already past it. Both tests hold the counter and an
 * unrelated Image on the same object through engine::Ref handles, which turn false once their
 * component is gone. That shows the counter removes its own component and leaves the object alone.
 */
#include <gtest/gtest.h>

#include "ads/GameAdsManagerBase.h"
#include "core/AdsEventsForInstallTracking.h"
#include "core/GDAnts.h"
#include "director/GameDirector.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "platform/AnalyticsSink.h"
#include "support/GameFixture.h"

namespace {

class AdsMilestones : public tw::test::GameFixture {
protected:
    // A milestone counter on an object that carries something else too, held by a handle from the start
    // (it may remove itself in its first frame).
    engine::Ref<AdsEventsForInstallTracking> Place() {
        auto* object = engine::GameObject::Create("Milestones");
        neighbour = object->AddComponent<engine::Image>();
        engine::Ref<AdsEventsForInstallTracking> counter(object->AddComponent<AdsEventsForInstallTracking>());
        Step();
        return counter;
    }
    static void WatchVideo() {
        auto* ads = GameDirector::Instance()->AdsManager();
        // Each call stands for one whole video: the reward is shown, then closed, and the tests
        // read the counter after the close.
        ads->ShowReward();
        ads->CloseTestReward();
    }
    engine::Ref<engine::Image> neighbour;
};

TEST_F(AdsMilestones, TheThirtiethIsReportedThenTheCounterRemovesOnlyItself) {
    BootIntoGame();
    Step();
    // The handle is taken while the counter still exists, since later it can no longer be looked
    // up.
    engine::Ref<AdsEventsForInstallTracking> counter(AdsEventsForInstallTracking::Instance());
    ASSERT_TRUE(counter) << "the game scene's counter";
    neighbour = counter->gameObject().AddComponent<engine::Image>();
    // One short of the milestone, so the next video makes it 30.
    GDAnts::Data().InstallTrackingEvents_counterRewardedAds = 29;
    WatchVideo();
    EXPECT_EQ(GDAnts::Data().InstallTrackingEvents_counterRewardedAds, 30);
    const auto lines = platform::AnalyticsSink::LastLines(50);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("\"30th_rewarded\"") != std::string::npos;
    }));
    WatchVideo();
    EXPECT_EQ(GDAnts::Data().InstallTrackingEvents_counterRewardedAds, 31) << "counted, not reported";
    WatchVideo();
    Step();
    EXPECT_FALSE(counter) << "past the last milestone it goes";
    EXPECT_TRUE(neighbour) << "and only it";
}

TEST_F(AdsMilestones, AfterARelaunchPastTheLastMilestoneItRemovesItselfAtStart) {
    GDAnts::Data().InstallTrackingEvents_firstGameTime_totalSeconds = 1;
    GDAnts::Data().InstallTrackingEvents_counterRewardedAds = 31;
    const engine::Ref<AdsEventsForInstallTracking> counter = Place();
    Step();
    EXPECT_FALSE(counter);
    EXPECT_TRUE(neighbour);
}

}  // namespace

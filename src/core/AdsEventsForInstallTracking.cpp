/*
 * Counts rewarded videos in the saved game and logs an event at four of the counts. Start lets one
 * component at a time take the scene-wide slot, and initialize hooks it to the ads manager, whose
 * callback reaches OnShowRewardedAds through Instance(). OnDestroy empties the slot again.
 */
#include "core/AdsEventsForInstallTracking.h"

#include "ads/GameAdsManagerBase.h"
#include "ads/SDKs.h"
#include "core/GDAnts.h"
#include "core/QuillonTime.h"
#include "director/GameDirector.h"
#include "engine/Static.h"
#include "engine/World.h"

namespace {

engine::Ref<AdsEventsForInstallTracking>& instance() {
    static engine::Static<engine::Ref<AdsEventsForInstallTracking>> live(engine::StaticScope::Scene,
                                                                         "AdsEventsForInstallTracking");
    return *live;
}

}  // namespace

AdsEventsForInstallTracking* AdsEventsForInstallTracking::Instance() { return instance().get(); }

void AdsEventsForInstallTracking::Start() {
    if (_initialized || instance()) return;
    auto& data = GDAnts::Data();
    if (data.InstallTrackingEvents_firstGameTime_totalSeconds == 0) {
        data.InstallTrackingEvents_firstGameTime_totalSeconds = QuillonUtils::Time::GetCurrentTimeInSeconds();
        initialize();
    } else if (data.InstallTrackingEvents_counterRewardedAds > kLastMilestone) {
        engine::World::Destroy(this);
    } else {
        initialize();
    }
    _initialized = true;
}

void AdsEventsForInstallTracking::initialize() {
    instance() = this;
    auto* director = GameDirector::Instance();
    if (auto* ads = director ? director->AdsManager() : nullptr) {
        // The callback looks the component up when it runs instead of capturing this, so a reward
        // that comes after OnDestroy finds null and does nothing.
        ads->AddCallbackEveryShowReward(*this, [] {
            if (auto* live = Instance()) live->OnShowRewardedAds();
        });
    }
}

void AdsEventsForInstallTracking::OnShowRewardedAds() {
    auto& counter = GDAnts::Data().InstallTrackingEvents_counterRewardedAds;
    // The 30th reward logs and stores 30, the 31st only moves the counter to 31, and the next
    // reward or Start finds it past 30 and removes the component.
    if (counter > kLastMilestone) {
        instance() = nullptr;
        engine::World::Destroy(this);
        return;
    }
    ++counter;
    auto* sdk = SDKs::Instance();
    if (!sdk) return;
    if (counter == 20) sdk->Analytics().Attribution().LogEvent("20th_rewarded");
    if (counter == 30) sdk->Analytics().Attribution().LogEvent("30th_rewarded");
    if (counter == 1) sdk->InstallTracking().LogEvent("1st_rewarded");
    if (counter == 3) sdk->InstallTracking().LogEvent("3rd_rewarded");
}

void AdsEventsForInstallTracking::OnDestroy() {
    // A duplicate that never took the slot must not empty it for the live one.
    if (instance().get() == this) instance() = nullptr;
}

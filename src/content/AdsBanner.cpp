/*
 * Installs the source that the interface asks for its banner. Each call looks up the SDK facade's
 * current ad unit and answers with a thin adapter over it, or with null while there is no SDK
 * instance.
 */
#include "content/AdsBanner.h"

#include "ads/SDKs.h"
#include "ui/BannerUnit.h"

namespace content {
namespace {

// The current ad unit as the interface sees it; the facade's unit lives for the process.
class CurrentAdsUnitBanner final : public BannerUnit {
public:
    explicit CurrentAdsUnitBanner(AdsUnit& unit) : _unit(unit) {}
    bool IsBannerShowing() const override { return _unit.IsBannerShowing(); }
    float HeightOfBanerInPixels() const override { return _unit.HeightOfBanerInPixels(); }
    engine::Event<>& OnBannerReadyStatusChangedEvent() override { return _unit.OnBannerReadyStatusChangedEvent; }

private:
    AdsUnit& _unit;
};

}  // namespace

void FollowAdsBanner() {
    BannerUnit::Source() = []() -> BannerUnit* {
        auto* sdk = SDKs::Instance();
        if (!sdk) return nullptr;
        static AdsUnit* wrapped = nullptr;
        static std::unique_ptr<CurrentAdsUnitBanner> banner;
        AdsUnit& unit = sdk->AdsManager().Current();
        // An adapter is bound to one unit by reference, so a change of unit needs a new one. That
        // destroys the old adapter: a pointer from an earlier call is valid only until then.
        if (wrapped != &unit || !banner) {
            banner = std::make_unique<CurrentAdsUnitBanner>(unit);
            wrapped = &unit;
        }
        return banner.get();
    };
}

}  // namespace content

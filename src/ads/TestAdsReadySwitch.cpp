/*
 * Shows whether placeholder adverts count as ready and flips that state on a click, with the
 * caption updated by the policy's load-status callback and not by the click itself.
 */
#include "ads/TestAdsReadySwitch.h"

#include "ads/GameAdsManagerBase.h"

void TestAdsReadySwitch::Start() {
    GameAdsManagerBase* ads = _ads.get();
    if (!ads || !ads->_useDebug) {
        gameObject().SetActive(false);
        return;
    }
    if (auto* button = _button.get()) {
        Listen(button->OnClick(), [this] {
            if (auto* policy = _ads.get()) policy->TurnDebugReadingAds();
        });
    }
    ads->AddCallbackEveryLoadStatusOfRewardChanged(*this, [this] { refresh(); });
    // The callback reports only later changes, so the first caption is set here.
    refresh();
}

void TestAdsReadySwitch::OnEnable() { refresh(); }

void TestAdsReadySwitch::refresh() {
    const auto* ads = _ads.get();
    if (!ads) return;
    if (auto* caption = _caption.get()) caption->SetText(ads->DebugAdsReady() ? kReadyCaption : kNotReadyCaption);
}

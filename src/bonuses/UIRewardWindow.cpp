/*
 * Connects a reward window's buttons to its data component and to the rewarded ad. OnEnable wires
 * everything once through tryInit and then refreshes the texts and layout. Button taps and direct
 * calls both end in the two stored handlers, which report the answer, grant or request the video,
 * and then close the window if it is the one shown.
 */
#include "bonuses/UIRewardWindow.h"

#include "ads/GameAdsManagerBase.h"
#include "bonuses/BonusServices.h"
#include "ui/UIWindowSystem.h"

void UIRewardWindow::OnEnable() {
    tryInit();
    updateInfo();
}

void UIRewardWindow::tryInit() {
    // Wiring twice would add second listeners, and one tap would then grant twice.
    if (_initialized) return;
    const engine::Ref<UIRewardWindow> self(this);
    if (auto* button = _withoutAds_1.get()) Listen(button->OnClick(), [this] { OnClickNormal(); });
    if (auto* button = _withoutAds_2.get()) Listen(button->OnClick(), [this] { OnClickNormal(); });
    if (auto* button = _withAds.get()) Listen(button->OnClick(), [this] { OnClickRewarded(); });
    if (auto* ads = bonuses::Ads()) {
        ads->AddCallbackEveryLoadStatusOfRewardChanged(*this, [this] {
            // A hidden window skips the refresh, as OnEnable does it again on the next showing.
            if (IsActiveAndEnabled()) updateInfo();
        });
    }
    _onClickNormal = [self] {
        if (!self) return;
        if (auto* data = self->_data.get()) {
            // The answer is reported before the grant, as the data component's contract asks.
            data->OnAnswered();
            data->OnGetNormal();
        }
        self->closeIfShown();
    };
    _onClickRewarded = [self] {
        if (!self) return;
        if (auto* data = self->_data.get()) data->OnAnswered();
        if (auto* ads = bonuses::Ads()) {
            // The callback is set before the video is requested, so the reward finds it in place.
            // It tests self again because the window may be gone by the time the video ends.
            ads->SetCallbackOnceRewarded([self] {
                if (!self) return;
                if (auto* data = self->_data.get()) data->OnGetRewarded();
            });
            ads->ShowReward();
        }
        self->closeIfShown();
    };
    _initialized = true;
}

void UIRewardWindow::OnClickNormal() {
    // A window that was never shown has had no OnEnable, so a direct click must do the wiring
    // itself.
    tryInit();
    if (_onClickNormal) _onClickNormal();
}

void UIRewardWindow::OnClickRewarded() {
    tryInit();
    if (_onClickRewarded) _onClickRewarded();
}

void UIRewardWindow::updateInfo() {
    if (auto* data = _data.get()) {
        if (auto* text = _priceWithoutAds_1.get()) text->SetText(data->GetTextForButtonNormal());
        if (auto* text = _priceWithoutAds_2.get()) text->SetText(data->GetTextForButtonNormal());
        if (auto* text = _priceWithAds.get()) text->SetText(data->GetTextForButtonRewarded());
    }
    // Exactly one of the two groups is active after this, depending on whether a video is ready
    // now.
    const bool ready = bonuses::IsRewardReady();
    if (auto* root = _rootWithAds.get()) root->SetActive(ready);
    if (auto* root = _rootWithoutAds.get()) root->SetActive(!ready);
}

void UIRewardWindow::closeIfShown() {
    // Clicked directly while hidden, the window must not close whatever else the player has open,
    // such as the got-money window the grant has just requested.
    auto* windows = bonuses::Windows();
    // An unset _windowId must not match a current window of None, hence the second test.
    if (windows && windows->CurrentWindow() == _windowId && _windowId != WindowId::None) {
        windows->RequestToHideCurrentWindow();
    }
}

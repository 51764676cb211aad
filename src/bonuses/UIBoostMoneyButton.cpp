/*
 * Offers a rewarded video that doubles the factory's money for a while. An offer waits in
 * toTryShowButton until a video is ready, a tap goes through runBonus to the ad, and the earned
 * reward calls grant, which starts the boost and its end routine. _usedStartBoost marks a running
 * boost and _usedUpTimeOfBonus a renewed one; together they decide whether requestShowButton may
 * offer again, and toEndBoost clears both.
 */
#include "bonuses/UIBoostMoneyButton.h"

#include <string>

#include "abtest/ABTestAnt.h"
#include "ads/GameAdsManagerBase.h"
#include "bonuses/BonusServices.h"
#include "core/ComponentExtension.h"
#include "engine/GameObject.h"
#include "factory/FactoryManager.h"

namespace {

constexpr const char* kOfferRoutine = "toTryShowButton";
constexpr const char* kEndRoutine = "toEndBoost";

void setBoost(std::int32_t boost) {
    if (auto* factory = bonuses::FactoryMoney()) factory->SetXBoostMoney(boost);
}

}  // namespace

void UIBoostMoneyButton::Awake() {
    // Both places are hidden first, because showButton later touches only the one chosen below.
    for (auto* root : {_rootOfButtonTop.get(), _rootOfButtonBottom.get()}) {
        if (root) root->gameObject().SetActive(false);
    }
    _targetRootOfButton = ABTestAnt::Instance()->GoldenButtonTop() ? _rootOfButtonTop : _rootOfButtonBottom;
    showButton(false);
    setBoost(1);
    requestShowButton();
    if (auto* ads = bonuses::Ads()) {
        // A changed load status takes the button away and starts the wait for a video again. If no
        // offer is allowed at that time, the button stays hidden.
        ads->AddCallbackEveryLoadStatusOfRewardChanged(*this, [this] {
            showButton(false);
            requestShowButton();
        });
    }
    if (auto* root = _targetRootOfButton.get(); root && root->Button) {
        Listen(root->Button->OnClick(), [this] { runBonus(); });
    }
}

// The result depends on whether a boost is running: 300 seconds without one, and with a multiplier
// of 2, 600 seconds during one.
float UIBoostMoneyButton::getTimeOfBonusInSeconds() const {
    if (!_usedStartBoost) return static_cast<float>(EhtalonTimeOfBonus);
    return ABTestAnt::Instance()->MultiplierGoldenBonusSecondRVValue() * static_cast<float>(EhtalonTimeOfBonus);
}

bool UIBoostMoneyButton::IsOffered() const {
    auto* root = _targetRootOfButton.get();
    return root && root->gameObject().ActiveSelf();
}

void UIBoostMoneyButton::showButton(bool visible) {
    if (auto* root = _targetRootOfButton.get()) root->gameObject().SetActive(visible);
}

void UIBoostMoneyButton::requestShowButton() {
    // A running boost can be renewed once, and only with the A/B switch on.
    const bool renewable = ABTestAnt::Instance()->MultiplierGoldenBonusSecondRVOn() && !_usedUpTimeOfBonus;
    if (_usedStartBoost && !renewable) return;
    StopRoutine(kOfferRoutine);
    StartRoutine(kOfferRoutine, toTryShowButton());
}

engine::Routine UIBoostMoneyButton::toTryShowButton() {
    showButton(false);
    while (!bonuses::IsRewardReady()) co_await engine::WaitForSeconds(1.0);
    if (auto* root = _targetRootOfButton.get()) {
        // The cast drops part minutes: 300 seconds show as 5, 450 seconds as 7.
        const int minutes = static_cast<int>(getTimeOfBonusInSeconds() / 60);
        if (auto* text = root->InfoText.get())
            text->SetText(root->BeforeValue + std::to_string(minutes) + root->AfterValue);
    }
    showButton(true);
}

void UIBoostMoneyButton::runBonus() {
    // The callbacks can run after this component is gone, so they hold a Ref and test it instead
    // of relying on this.
    const engine::Ref<UIBoostMoneyButton> self(this);
    if (auto* ads = bonuses::Ads()) {
        ads->SetCallbackOnceRewarded([self] {
            if (self) self->grant();
        });
        ads->ShowReward();
    }
    // Asks for the offer again a second later whether or not the video paid; the flags as they
    // stand then decide if it may appear.
    ComponentExtension::Invoke(
        *this,
        [self] {
            if (self) self->requestShowButton();
        },
        1);
}

void UIBoostMoneyButton::grant() {
    // Must be read before the flags change, since setting _usedStartBoost would already give the
    // first boost the renewal's length.
    const float length = getTimeOfBonusInSeconds();
    // True only for a renewal: the first grant finds _usedStartBoost still false and leaves this
    // flag alone.
    if (_usedStartBoost) _usedUpTimeOfBonus = true;
    _usedStartBoost = true;
    setBoost(2);
    if (auto* timer = _timerOfBonus.get()) timer->Run(length);
    // Without this, the end routine of the first boost would cut the renewed one short.
    StopRoutine(kEndRoutine);
    StartRoutine(kEndRoutine, toEndBoost(length));
    bonuses::LogEvent("bonus_upmoney");
    showButton(false);
}

engine::Routine UIBoostMoneyButton::toEndBoost(float seconds) {
    co_await engine::WaitForSeconds(seconds);
    setBoost(1);
    // Both flags are cleared before the request, which would otherwise be refused after a renewed
    // boost.
    _usedStartBoost = false;
    _usedUpTimeOfBonus = false;
    requestShowButton();
}

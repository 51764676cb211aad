#pragma once
// The money boost: after a rewarded video every loaded truck pays double for five minutes. With the
// renewal A/B switch on, the offer comes back once during a boost, and a second video starts a fresh,
// longer boost (not added to what is left); after that nothing is offered until the boost has ended.
// The offer shows only while a video is ready, and the boost is granted only when the video has
// earned it.
#include "bonuses/UIMoneyBoostButtonRoot.h"
#include "bonuses/UITimerOfBonus.h"
#include "engine/Component.h"
#include "engine/Object.h"

class UIBoostMoneyButton : public engine::Component {
public:
    static constexpr int EhtalonTimeOfBonus = 300;  // seconds of the first boost

    // Scene wiring.
    engine::Ref<UIMoneyBoostButtonRoot> _rootOfButtonTop;
    engine::Ref<UIMoneyBoostButtonRoot> _rootOfButtonBottom;
    engine::Ref<UITimerOfBonus> _timerOfBonus;

    // The length of the boost a video would give now.
    float getTimeOfBonusInSeconds() const;
    UIMoneyBoostButtonRoot* TargetRoot() const { return _targetRootOfButton.get(); }
    bool IsOffered() const;
    bool IsBoostRunning() const { return _usedStartBoost; }

protected:
    void Awake() override;

private:
    void requestShowButton();
    engine::Routine toTryShowButton();
    void runBonus();
    void grant();
    engine::Routine toEndBoost(float seconds);
    void showButton(bool visible);

    bool _usedStartBoost = false;
    bool _usedUpTimeOfBonus = false;
    engine::Ref<UIMoneyBoostButtonRoot> _targetRootOfButton;
};

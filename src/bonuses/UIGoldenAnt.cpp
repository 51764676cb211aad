/*
 * Shows the golden ant in an endless cycle and turns a tap into its reward. Start reads the A/B
 * values and, if the bonus is on, schedules requesRun, which starts the single toRun routine. That
 * routine waits for a video, shows the ant for _timeAnimation and hides it for the configured
 * pause.
 */
#include "bonuses/UIGoldenAnt.h"

#include "abtest/ABTestAnt.h"
#include "bonuses/BonusServices.h"
#include "core/ComponentExtension.h"
#include "director/GameDirector.h"

namespace {
constexpr const char* kRunRoutine = "toRun";
}

void UIGoldenAnt::Start() {
    show(false);
    const auto& ab = *ABTestAnt::Instance();
    _walkSpeed = ab.GoldenAntAnimationSpeed();
    // The A/B engine never applies a show time of zero or less; should one come all the same, the ant
    // stays for its walk's own length.
    const float showTime = ab.GoldenAntBonusShowTimeInSecond() > 0
                               ? static_cast<float>(ab.GoldenAntBonusShowTimeInSecond())
                               : kClipSeconds;
    // With the bonus off, nothing is scheduled and the ant stays hidden as set above.
    if (!ab.GoldenAntBonus()) return;
    _timeAnimation = showTime;
    const engine::Ref<UIGoldenAnt> self(this);
    ComponentExtension::Invoke(
        *this,
        [self] {
            if (self) self->requesRun();
        },
        static_cast<float>(ab.GoldenAntBonusStartDelayInSecond()));
}

void UIGoldenAnt::requesRun() {
    StopRoutine(kRunRoutine);
    StartRoutine(kRunRoutine, toRun());
}

engine::Routine UIGoldenAnt::toRun() {
    for (;;) {
        while (!bonuses::IsRewardReady()) co_await engine::WaitForSeconds(1.0);
        show(true);
        co_await engine::WaitForSeconds(_timeAnimation);
        show(false);
        // The pause starts when the show time is over, so a show time of 10 and a pause of 60
        // bring the ant back after 70 seconds at the earliest.
        co_await engine::WaitForSeconds(static_cast<double>(ABTestAnt::Instance()->GoldenAntBonusFrequencyInSecond()));
    }
}

void UIGoldenAnt::show(bool visible) {
    auto* ant = _target.get();
    if (!ant) return;
    ant->SetActive(visible);
    auto* walk = _walk.get();
    if (!visible || !walk) return;
    // The speed scales the clip's length: the 16-second walk takes 8 seconds at speed 2.
    if (auto* state = walk->State(kWalkClip)) state->SetSpeed(_walkSpeed);
    walk->Play(kWalkClip);
}

bool UIGoldenAnt::IsShown() const { return _target && _target->ActiveSelf(); }

// Hides the ant at once but leaves toRun going, so the rest of the show time still passes before
// the pause begins.
void UIGoldenAnt::OnClickOnGoldenAnt() {
    bonuses::OpenOrTakeBonus(ABTestAnt::Instance()->NewPopupType() ? WindowId::BonusGoldenAnt_v2
                                                                   : WindowId::BonusGoldenAnt);
    GameDirector::RunVibration();
    show(false);
}

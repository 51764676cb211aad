#include "bonuses/UITimedBonusButton.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/TimerFrames.h"

namespace {
constexpr const char* kDrainRoutine = "toDrain";
// How far a fast-forward looks ahead for the offer's end; a longer stretch is passed in several.
constexpr long long kFramesLookedAhead = 3600;
}  // namespace

void UITimedBonusButton::Awake() {
    gameObject().SetActive(false);
    if (auto* button = _button.get()) Listen(button->OnClick(), [this] { onClick(); });
}

bool UITimedBonusButton::IsRunButton() const { return gameObject().ActiveSelf(); }

void UITimedBonusButton::Run(float seconds) {
    gameObject().SetActive(true);
    StopRoutine(kDrainRoutine);
    StartRoutine(kDrainRoutine, toDrain(seconds));
}

void UITimedBonusButton::stopAndHide() {
    StopRoutine(kDrainRoutine);
    gameObject().SetActive(false);
}

void UITimedBonusButton::Update() { _frameTick.Changed(); }

bool UITimedBonusButton::drainStep() {
    if (_elapsed > _seconds) return false;
    const double share = _seconds > 0 ? std::clamp(_elapsed / _seconds, 0.0, 1.0) : 1.0;
    if (auto* ring = _filling.get()) ring->SetFillAmount(static_cast<float>(1 - share));
    _elapsed += engine::Time::UnscaledDeltaTime();
    return true;
}

engine::Routine UITimedBonusButton::toDrain(float seconds) {
    _seconds = seconds;
    _elapsed = 0;
    // The first frame's step at once, then one a frame in this routine's turn: the world asks the wait's
    // question once a frame in that turn, and only the end resumes the routine.
    if (drainStep()) co_await engine::NextFrameWhen([this] { return !drainStep(); }, _frameTick);
    gameObject().SetActive(false);
}

long long UITimedBonusButton::FramesToPass() const {
    if (!IsRoutineRunning(kDrainRoutine)) return kEveryFrame;
    return engine::FramesWhileAtMost(_elapsed, _seconds, engine::Time::UnscaledDeltaTime(), kFramesLookedAhead);
}

void UITimedBonusButton::PassFrames(long long frames) {
    if (!IsRoutineRunning(kDrainRoutine)) return;
    for (long long frame = 0; frame < frames; ++frame) drainStep();
}

#include "bonuses/UITimedBonusButton.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace {
constexpr const char* kDrainRoutine = "toDrain";
}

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

engine::Routine UITimedBonusButton::toDrain(float seconds) {
    double elapsed = 0;
    while (elapsed <= seconds) {
        const double share = seconds > 0 ? std::clamp(elapsed / seconds, 0.0, 1.0) : 1.0;
        if (auto* ring = _filling.get()) ring->SetFillAmount(static_cast<float>(1 - share));
        elapsed += engine::Time::UnscaledDeltaTime();
        co_await engine::NextFrame();
    }
    gameObject().SetActive(false);
}

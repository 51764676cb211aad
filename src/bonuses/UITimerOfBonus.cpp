#include "bonuses/UITimerOfBonus.h"

#include <cmath>
#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace {
constexpr const char* kTimerRoutine = "toUpdateTimer";
}

std::string UITimerOfBonus::Format(double seconds) {
    const double r = std::max(0.0, seconds);
    const auto minutes = static_cast<long long>(std::floor(r / 60));
    const auto rest = static_cast<long long>(std::floor(r - 60.0 * static_cast<double>(minutes)));
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", minutes, rest);
    return text;
}

void UITimerOfBonus::Run(float seconds) {
    gameObject().SetActive(true);
    StopRoutine(kTimerRoutine);
    StartRoutine(kTimerRoutine, toUpdateTimer(seconds));
}

engine::Routine UITimerOfBonus::toUpdateTimer(double seconds) {
    double remaining = seconds;
    for (;;) {
        if (remaining < 0) {
            gameObject().SetActive(false);
            co_return;
        }
        std::string text = Format(remaining);
        if (text != _shown) {
            _shown = std::move(text);
            if (auto* label = _time.get()) label->SetText(_shown);
        }
        remaining -= engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
}

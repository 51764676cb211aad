#include "bonuses/UITimerOfBonus.h"

#include <cmath>
#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace {
constexpr const char* kTimerRoutine = "toUpdateTimer";
}

UITimerOfBonus::Reading UITimerOfBonus::ReadingOf(double seconds) {
    const double r = std::max(0.0, seconds);
    const auto minutes = static_cast<long long>(std::floor(r / 60));
    return {minutes, static_cast<long long>(std::floor(r - 60.0 * static_cast<double>(minutes)))};
}

std::string UITimerOfBonus::Format(Reading reading) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", reading.minutes, reading.seconds);
    return text;
}

std::string UITimerOfBonus::Format(double seconds) { return Format(ReadingOf(seconds)); }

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
        // The label is written, and its text formatted, only when the whole seconds it reads move on.
        if (const Reading reading = ReadingOf(remaining); reading != _shown) {
            _shown = reading;
            if (auto* label = _time.get()) label->SetText(Format(reading));
        }
        remaining -= engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
}

#include "bonuses/UITimerOfBonus.h"

#include <cmath>
#include <cstdio>

#include "engine/GameObject.h"
#include "engine/Time.h"

namespace {
constexpr const char* kTimerRoutine = "toUpdateTimer";
// How far a fast-forward looks ahead; the label moves on every second anyway.
constexpr long long kFramesLookedAhead = 3600;
}  // namespace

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

void UITimerOfBonus::Update() { _frameTick.Changed(); }

bool UITimerOfBonus::timerStep() {
    if (_remaining < 0) return false;
    // The label is written, and its text formatted, only when the whole seconds it reads move on.
    if (const Reading reading = ReadingOf(_remaining); reading != _shown) {
        _shown = reading;
        if (auto* label = _time.get()) label->SetText(Format(reading));
    }
    _remaining -= engine::Time::DeltaTime();
    return true;
}

engine::Routine UITimerOfBonus::toUpdateTimer(double seconds) {
    _remaining = seconds;
    // The first frame's step at once, then one a frame in this routine's turn: the world asks the wait's
    // question once a frame in that turn, and only the end resumes the routine.
    if (timerStep()) co_await engine::NextFrameWhen([this] { return !timerStep(); }, _frameTick);
    gameObject().SetActive(false);
}

long long UITimerOfBonus::FramesToPass() const {
    if (!IsRoutineRunning(kTimerRoutine)) return kEveryFrame;
    // The frames before the label reads another second or the time is up, in the countdown's own sums.
    const double step = engine::Time::DeltaTime();
    double remaining = _remaining;
    long long frames = 0;
    while (frames < kFramesLookedAhead && remaining >= 0 && _shown == ReadingOf(remaining)) {
        remaining -= step;
        ++frames;
    }
    return frames;
}

void UITimerOfBonus::PassFrames(long long frames) {
    if (!IsRoutineRunning(kTimerRoutine)) return;
    const double step = engine::Time::DeltaTime();
    for (long long frame = 0; frame < frames; ++frame) _remaining -= step;
}

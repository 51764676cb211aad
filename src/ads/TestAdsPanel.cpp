/*
 * Runs the placeholder's countdown and redraws its texts and bar from the elapsed time. Activating
 * the object zeroes that time, Update() advances it until the end, and Close() reports whether the
 * end was reached.
 */
#include "ads/TestAdsPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Time.h"

namespace {
// Frame steps summed up must not leave a countdown a rounding error short of its end.
constexpr double kTimeEpsilon = 1e-9;
}  // namespace

void TestAdsPanel::Awake() {
    if (auto* button = _closeButton.get()) Listen(button->OnClick(), [this] { Close(); });
}

void TestAdsPanel::OnEnable() {
    _elapsed = 0;
    refresh();
}

void TestAdsPanel::Show() {
    if (IsShowing()) {
        // Activating an object that is already active would not restart the countdown, so the
        // reset is called directly.
        OnEnable();
        return;
    }
    gameObject().SetActive(true);
}

void TestAdsPanel::Close() {
    if (!IsShowing()) return;
    const bool completed = CountdownFinished();
    // With a listener set, hiding the panel is the listener's task.
    if (OnClosed) {
        OnClosed(completed);
    } else {
        gameObject().SetActive(false);
    }
}

// Ten steps of 0.1 add up to slightly less than 1.0; the tolerance still counts that as finished.
bool TestAdsPanel::CountdownFinished() const { return _elapsed + kTimeEpsilon >= _countdownSeconds; }

double TestAdsPanel::SecondsLeft() const { return CountdownFinished() ? 0.0 : _countdownSeconds - _elapsed; }

void TestAdsPanel::Update() {
    if (CountdownFinished()) return;
    _elapsed += engine::Time::UnscaledDeltaTime();
    refresh();
}

void TestAdsPanel::refresh() {
    const bool finished = CountdownFinished();
    const bool rewarded = _kind == Kind::Rewarded;
    if (auto* text = _countdownText.get()) {
        if (finished) {
            text->SetText(rewarded ? "Reward earned!" : "Ad finished");
        } else {
            // Rounds up, so 4.2 s left shows 5 and the text never shows 0 before the end.
            const int seconds = static_cast<int>(std::ceil(SecondsLeft() - kTimeEpsilon));
            text->SetText((rewarded ? "Reward in " : "Ad ends in ") + std::to_string(std::max(seconds, 1)));
        }
    }
    if (auto* hint = _hintText.get()) {
        if (finished) {
            hint->SetText(rewarded ? "Close to collect your reward" : "Close to go back to the game");
        } else {
            hint->SetText(rewarded ? "Closing now gives no reward" : "You can close it at any time");
        }
    }
    if (auto* bar = _progress.get()) {
        // A countdown of zero length shows a full bar instead of dividing by zero.
        bar->SetFillAmount(_countdownSeconds > 0 ? static_cast<float>(std::min(1.0, _elapsed / _countdownSeconds))
                                                 : 1.0f);
    }
}

#pragma once
// The test-mode stand-in for a full-screen advert ("Rewarded video" or "Interstitial"): a panel over the
// whole game with a countdown and a close button. Every showing starts the countdown over; it counts
// real time, because the game stands still behind a full-screen advert. The close button works at any
// moment and reports whether the countdown had run out, which for a rewarded video is "watched to the
// end"; what that grants is the ads policy's business, not the panel's.
#include <functional>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class TestAdsPanel : public engine::Component {
public:
    enum class Kind { Rewarded, Interstitial };

    // Scene wiring.
    Kind _kind = Kind::Rewarded;
    double _countdownSeconds = 5;
    engine::Ref<engine::Text> _countdownText;  // the seconds left, then what the viewer has earned
    engine::Ref<engine::Text> _hintText;       // what closing now means
    engine::Ref<engine::Image> _progress;      // fills as the countdown runs
    engine::Ref<engine::Button> _closeButton;

    // The one listener, set by the ads policy: called once per showing, when the panel is closed, with
    // true when the countdown had run out. Without a listener the panel just hides itself.
    std::function<void(bool completed)> OnClosed;

    // Shows the panel with a fresh countdown (showing its object does the same).
    void Show();
    // What the close button does; ignored while the panel is hidden, so a second click cannot report twice.
    void Close();

    bool IsShowing() const { return gameObject().ActiveInHierarchy(); }
    bool CountdownFinished() const;
    double SecondsLeft() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    void refresh();

    double _elapsed = 0;
};

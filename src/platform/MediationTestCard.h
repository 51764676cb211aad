#pragma once
// What the simulated mediation SDK shows for an advert: a full-screen card over everything with the
// network that filled it, the ad-unit id, a countdown in real time (the game stands still behind it) and
// a close button. Closing reports whether the countdown had run out, which for a rewarded video is
// "watched to the end".
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace platform {

class MediationTestCard : public engine::Component {
public:
    enum class Kind { Rewarded, Interstitial };

    // Builds a card on the SDK's own canvas, kept across scene loads.
    static MediationTestCard& Show(Kind kind, const std::string& network, const std::string& adUnitId, double seconds,
                                   std::function<void(bool completed)> onClosed);

    Kind CardKind() const { return _kind; }
    bool CountdownFinished() const;
    double SecondsLeft() const;
    engine::Button* CloseButton() const { return _close.get(); }
    const std::string& AdUnitId() const { return _adUnitId; }
    // What the close button does; the card goes with it.
    void Close();

protected:
    void Update() override;

private:
    void refresh();

    Kind _kind = Kind::Rewarded;
    std::string _adUnitId;
    double _seconds = 0;
    double _elapsed = 0;
    bool _closed = false;
    std::function<void(bool)> _onClosed;
    engine::Ref<engine::Text> _countdown;
    engine::Ref<engine::Button> _close;
};

// The canvas the SDK draws its cards and its banner on, over every canvas of the game.
engine::GameObject& MediationOverlayLayer();

}  // namespace platform

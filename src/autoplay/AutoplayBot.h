#pragma once
// A bot player. It plays only through the pointer, as a finger would: it finds a control on screen,
// checks that a tap at its position reaches it (scrolling the stage column when it does not) and
// injects a press and a release there, one event per frame, with a pause between taps for the windows
// to come and go. It looks at the game every policy interval (jittered from the seeded random source),
// and plays until nothing it wants is left: level-ups, bonus offers, upgrades, hurrying; a full-screen
// advert it closes at the end of its countdown whenever it sees one.
#include <deque>
#include <optional>
#include <vector>

#include "autoplay/Policy.h"
#include "autoplay/UpgradeChoice.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "ui/WindowId.h"

namespace engine {
class Button;
}
class TestAdsPanel;
namespace platform {
class MediationTestCard;
}
class UIRewardWindow;

namespace autoplay {

class AutoplayBot : public engine::Component {
public:
    static constexpr double kSecondsBetweenTaps = 0.4;  // lets a window open and its shadow fade
    static constexpr int kMaxActionsPerLook = 400;      // a look ends even if something never settles

    void SetPolicy(Policy policy) { _policy = std::move(policy); }
    const Policy& GetPolicy() const { return _policy; }

    // What the bot can buy now, from the game's own figures: the open stages below their top level and
    // the factory below its last, each with the income it is estimated to add.
    std::vector<UpgradeCandidate> UpgradeCandidates() const;

protected:
    void Start() override;
    void Update() override;
    // Between its looks, and in the pauses between its taps, the bot only watches the clocks: those
    // frames may pass.
    long long FramesToPass() const override;

private:
    struct PointerEvent {
        enum class Kind { Down, Move, Up, Scroll } kind;
        engine::Vec2 canvas;
        float wheel = 0;
    };

    bool act();  // one step of a look; false when there is nothing left to do
    bool advertShown() const;
    bool closeAdvert(TestAdsPanel* panel);
    bool closeAdvert(platform::MediationTestCard& card);
    bool handleWindow(WindowId id);
    bool handleRewardWindow(UIRewardWindow& window);
    bool handleUpgradeWindow(WindowId id);
    bool tapButtonNamed(engine::GameObject& root, const char* name);
    bool tapUpgrade();
    bool hurry();
    // Queues a tap on the object when a tap at its position reaches it; scrolls the stage column
    // towards it when the column clips it. False when it cannot be reached now.
    bool tap(engine::GameObject& target);
    bool reachable(engine::GameObject& target, engine::Vec2 at) const;
    bool scrollTowards(engine::GameObject& target);
    void drag(engine::Vec2 from, engine::Vec2 to);
    double measuredIncome() const;

    Policy _policy;
    std::deque<PointerEvent> _events;
    double _nextActionAt = 0;
    double _nextLookAt = 0;
    bool _looking = false;
    int _actions = 0;
    int _hurryTaps = 0;
    bool _openedUpgrade = false;        // this look opened the upgrade window on screen
    std::optional<double> _videoSince;  // a rewarded video the bot asked for
    // Lifetime money a minute ago and now, for the estimate of the factory's worth.
    double _incomeSampleAt = 0;
    double _incomeSampleMoney = 0;
    double _incomePerSecond = 0;
};

}  // namespace autoplay

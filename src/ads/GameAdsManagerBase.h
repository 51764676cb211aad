#pragma once
// The game's one entry point to advertising: whether a rewarded video or an interstitial is ready,
// showing them, and the callbacks for shown, closed and rewarded adverts. Every-callbacks accumulate
// and run in registration order; once-callbacks hold one action that a new registration replaces and
// that is cleared before it runs. On a shown advert the every-callbacks run before the once-callback.
//
// Two sources of adverts:
//   - test mode (`_useDebug`, the default until a real ad unit exists): two placeholder panels
//     (TestAdsPanel, on the two panel roots). A placeholder rewarded video grants its reward only when
//     it is closed after its countdown. The "ready" switch (TurnDebugReadingAds) lets a tester refuse
//     every advert, and with it every bonus that needs one;
//   - the facade's current ad unit, connected by Initialize() (called once by the game director).
// A caller that wants a rewarded video sets the once-rewarded callback right before ShowReward() and
// grants its reward only from it. Whether an interstitial may be shown at all is the caller's question
// to GDContainer::IsEnableToShowInterstitial().
#include <functional>
#include <optional>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"

class AdsUnit;
class WrpZandrilCPSquare;

class GameAdsManagerBase : public engine::Component {
public:
    using Action = std::function<void()>;

    // Scene wiring.
    bool _useDebug = true;
    engine::Ref<WrpZandrilCPSquare> _cpSquare;  // scene setting
    // Test mode as the command line asks for it (--ads-test-mode); none: the scene decides by platform.
    static std::optional<bool>& TestModeRequest();
    engine::Ref<engine::GameObject> _rootTestAdsReward;
    engine::Ref<engine::GameObject> _rootTestAdsInter;

    // Cross-promotion interstitials; nothing in the game raises them yet.
    engine::Event<> OnEveryInterShownPromix;
    engine::Event<> OnEveryInterHiddenPromix;

    void AddCallbackEveryLoadStatusOfRewardChanged(Action action) {
        _onEveryLoadStatusOfRewardChanged += std::move(action);
    }
    void AddCallbackEveryShowReward(Action action) { _onEveryShowReward += std::move(action); }
    void AddCallbackEveryCloseReward(Action action) { _onEveryCloseReward += std::move(action); }
    void AddCallbackEveryShowInter(Action action) { _onEveryShowInter += std::move(action); }
    void AddCallbackEveryCloseInter(Action action) { _onEveryCloseInter += std::move(action); }
    // The same for a component that may go before the policy: its callback goes with it.
    void AddCallbackEveryLoadStatusOfRewardChanged(engine::Component& owner, Action action) {
        owner.Listen(_onEveryLoadStatusOfRewardChanged, std::move(action));
    }
    void AddCallbackEveryShowReward(engine::Component& owner, Action action) {
        owner.Listen(_onEveryShowReward, std::move(action));
    }
    void AddCallbackEveryCloseReward(engine::Component& owner, Action action) {
        owner.Listen(_onEveryCloseReward, std::move(action));
    }
    void AddCallbackEveryShowInter(engine::Component& owner, Action action) {
        owner.Listen(_onEveryShowInter, std::move(action));
    }
    void AddCallbackEveryCloseInter(engine::Component& owner, Action action) {
        owner.Listen(_onEveryCloseInter, std::move(action));
    }

    void SetCallbackOnceRewarded(Action action) { _onOnceRewarded = std::move(action); }
    void SetCallbackOnceShowReward(Action action) { _onOnceShowReward = std::move(action); }
    void SetCallbackOnceShowInter(Action action) { _onOnceShowInter = std::move(action); }
    void SetAdInterstitialShowingCondition(std::function<bool()> condition) {
        _adInterstitialShowingCondition = std::move(condition);
    }

    bool IsRewardReady() const;
    // Nothing happens (no callback runs) while no rewarded video is ready.
    void ShowReward();
    bool IsInterReady() const;
    // Nothing happens while no interstitial is ready or the extra condition says no.
    void ShowInter();
    // The cross-promotion square beside the level-up and offline windows (none without a square zone).
    void ShowPromixSquare();
    void HidePromixSquare();
    // Connects the policy to the facade's current ad unit, once; without the facade nothing is connected.
    void Initialize();

    // Controls of the placeholder panels. TurnDebugReadingAds() flips whether the placeholders count as
    // ready and tells every load-status listener (open reward windows refresh their offers).
    // CloseTestReward() closes the rewarded video as watched to the end (it grants the pending reward);
    // with `watchedToTheEnd` false it only closes it, and the pending reward stays pending, as with a real
    // video closed early. The panels' close buttons come here.
    void TurnDebugReadingAds();
    bool DebugAdsReady() const { return _debug_isReadyAds; }
    void CloseTestReward(bool watchedToTheEnd = true);
    void CloseTestInter();

    // Seconds of game time since an advert was last shown or closed in this run (huge before the first).
    float TimeFromLastShowingOfAdsForThisSession() const { return _timeFromLastShowingOfAdsForThisSession; }
    // Seconds of game time the current (or latest) rewarded video took to load.
    float TimeBtwStartAndEndOfLoadingRV() const { return _timeBtwStartAndEndOfLoadingRV; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void runOnce(Action& action);
    static AdsUnit* currentAdUnit();
    void connectTestPanels();
    void connectAdUnit(AdsUnit& unit);
    void resetAdsTimer();
    void setTimerOfLoadingRV(bool run);
    engine::Routine toCountAdsTime();
    engine::Routine toCountLoadingRV();

    Action _onOnceRewarded;
    Action _onOnceShowReward;
    engine::Event<> _onEveryShowReward;
    engine::Event<> _onEveryCloseReward;
    Action _onOnceShowInter;
    engine::Event<> _onEveryShowInter;
    engine::Event<> _onEveryCloseInter;
    engine::Event<> _onEveryLoadStatusOfRewardChanged;
    std::function<bool()> _adInterstitialShowingCondition;
    bool _debug_isReadyAds = true;
    float _timeFromLastShowingOfAdsForThisSession = 100000000.0f;
    float _timeBtwStartAndEndOfLoadingRV = 0;
    bool _connected = false;
    bool _noLoadingPeriodOpen = true;
};

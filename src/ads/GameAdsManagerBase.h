#pragma once
// The game's one entry point to advertising: whether a rewarded video or an interstitial is ready,
// showing them, and the callbacks for shown, closed and rewarded adverts. Every-callbacks accumulate
// in registration order; once-callbacks hold one action that a new registration replaces and that is
// cleared after it runs. In test mode (`_useDebug`) two placeholder panels (TestAdsPanel, on the two
// panel roots) stand in for real adverts; until the ad units exist, that is the only mode with adverts.
// A placeholder rewarded video grants its reward only when it is closed after its countdown.
#include <functional>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"

class GameAdsManagerBase : public engine::Component {
public:
    using Action = std::function<void()>;

    // Scene wiring.
    bool _useDebug = true;
    engine::Ref<engine::GameObject> _rootTestAdsReward;
    engine::Ref<engine::GameObject> _rootTestAdsInter;

    engine::Event<> OnEveryInterShownPromix;
    engine::Event<> OnEveryInterHiddenPromix;

    void AddCallbackEveryLoadStatusOfRewardChanged(Action action) { _onEveryLoadStatusOfRewardChanged += std::move(action); }
    // The same for a component: the callback goes when the component does.
    void AddCallbackEveryLoadStatusOfRewardChanged(engine::Component& owner, Action action) {
        owner.Listen(_onEveryLoadStatusOfRewardChanged, std::move(action));
    }
    void AddCallbackEveryShowReward(Action action) { _onEveryShowReward += std::move(action); }
    void AddCallbackEveryCloseReward(Action action) { _onEveryCloseReward += std::move(action); }
    void AddCallbackEveryShowInter(Action action) { _onEveryShowInter += std::move(action); }
    void AddCallbackEveryCloseInter(Action action) { _onEveryCloseInter += std::move(action); }
    void SetCallbackOnceRewarded(Action action) { _onOnceRewarded = std::move(action); }
    void SetCallbackOnceShowReward(Action action) { _onOnceShowReward = std::move(action); }
    void SetCallbackOnceShowInter(Action action) { _onOnceShowInter = std::move(action); }
    void SetAdInterstitialShowingCondition(std::function<bool()> condition) {
        _adInterstitialShowingCondition = std::move(condition);
    }

    bool IsRewardReady() const;
    void ShowReward();
    bool IsInterReady() const;
    void ShowInter();
    void ShowPromixSquare() {}
    void HidePromixSquare() {}
    void Initialize();

    // Controls of the placeholder panels. CloseTestReward() closes the rewarded video as watched to the
    // end (it grants the pending reward); with `watchedToTheEnd` false it only closes it, and the pending
    // reward stays pending, as with a real video closed early. The panels' close buttons come here.
    void TurnDebugReadingAds();
    void CloseTestReward(bool watchedToTheEnd = true);
    void CloseTestInter();

    float TimeFromLastShowingOfAdsForThisSession() const { return _timeFromLastShowingOfAdsForThisSession; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static void runOnce(Action& action);
    void connectTestPanels();
    void resetAdsTimer();
    engine::Routine toCountAdsTime();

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
};

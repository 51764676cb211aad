#pragma once
// The rating request: asks, at most three times per installation, whether the player likes the game and,
// if so, offers the store page. Each showing needs its own game level, a minimum time since the previous
// showing and a minimum time since this run started; once the player has gone to the store it never
// shows again. A watcher checks every 5 seconds of game time. The game's subclass supplies the tuning,
// the stored record, the store address and the window requests.
//
// The component lives on an object that stays active (its watcher ends with its object), not on the
// window's root, which the window system shows and hides.
#include <cstdint>
#include <string>
#include <vector>

#include "core/StoredDataRatingPopupInfo.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"

class RatingPopupBase : public engine::Component {
public:
    using StoredDataRatingPopupInfo = ::StoredDataRatingPopupInfo;

    static constexpr double kWatchIntervalSeconds = 5;
    static constexpr int kMostShowings = 3;

    // Scene wiring.
    engine::Ref<engine::GameObject> _rootStartWindow;  // first page: does the player like the game?
    engine::Ref<engine::GameObject> _rootOffer5Start;  // second page: rate with five stars
    engine::Ref<engine::Button> _likeGameButton;
    engine::Ref<engine::Button> _5starsButton;
    std::vector<engine::Ref<engine::Button>> _noButtons;  // every decline or close button of both pages

    virtual float RatingPopupFrequencyInHours() const = 0;
    virtual std::int32_t RatingPopupDelayInSeconds() const = 0;
    virtual std::int32_t LvlReachForDisplay1() const = 0;
    virtual std::int32_t LvlReachForDisplay2() const = 0;
    virtual std::int32_t LvlReachForDisplay3() const = 0;
    virtual std::int32_t CurrentLevel() const = 0;
    virtual std::string UrlStoreForAndroid() const = 0;
    virtual StoredDataRatingPopupInfo& StoredData() = 0;

protected:
    void Awake() override;
    void Start() override;

    virtual void requestToShowRatingPopupWindow() = 0;
    virtual void requestToHideRatingPopupWindow() = 0;

private:
    void initialize();
    void showFirstPage();
    void onLike();
    void onRate();
    bool dueNow(std::int64_t startOfRun);
    engine::Routine toWatch();

    bool _initialized = false;
};

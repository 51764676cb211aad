#pragma once
// The factory: it keeps the load dock (the saved list of stored boxes), shows how many boxes wait and
// what they are worth, and pushes them one by one into the truck standing at it. Every push pays the
// box's price, times the money boost, the moment it starts.
#include <deque>
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/ui/Text.h"

class AutoManager;
class BoxInfoForFactory;
class ButtonUpgrade;
class ClawsMover;
class Conveyour;
class PriceBoxShower;

class Factory : public engine::Component {
public:
    static constexpr int kPushPlayers = 4;
    static constexpr float kTapLoadingSpeed = 3;

    // Scene wiring.
    engine::Ref<engine::Text> _countBoxes;
    engine::Ref<engine::Text> _countMoney;
    engine::Ref<engine::Animation> _box;  // template of the push animation, hidden
    std::shared_ptr<const engine::AnimationClip> _boxPush;
    engine::Ref<AutoManager> _autoManager;
    engine::Ref<ClawsMover> _clawsMover;
    engine::Ref<PriceBoxShower> _priceSubjectShower;  // may be absent
    engine::Ref<ButtonUpgrade> _buttonUpgrade;        // opens the factory upgrade window
    engine::Ref<Conveyour> _conveyour;

    void AddBox(const BoxInfoForFactory& info);
    // Starts loading the truck that has just arrived; it takes maxBoxes boxes, waiting for them as long
    // as it takes.
    void LoadBoxesInAuto(int maxBoxes);
    // Pays the whole load dock at once, times profit, and empties it.
    void DropAllBoxes(double profit);
    float GetXSpeedAnimationLoadingBoxes() const;
    // The tap on the truck: loading runs three times faster until the next truck starts loading.
    void UpSpeedOfLoadingOfAuto();

    double SumPriceOfBoxes() const { return _sumPriceOfBoxes; }
    float XSpeedLoadingAuto() const { return _xSpeedLoadingAuto; }

protected:
    void Awake() override;
    void Start() override;

private:
    std::deque<BoxInfoForFactory>& _infoOfStages() const;
    engine::Routine toLoadBoxesInAuto(int maxBoxes);
    engine::Animation* freePushPlayer() const;
    bool mayStartPush() const;
    bool startAnimPushBox();
    bool isAnyPushPlaying() const;
    void updateCounter();
    void updateMoney();

    std::vector<engine::Ref<engine::Animation>> _boxBuffer;
    double _sumPriceOfBoxes = 0;
    float _xSpeedLoadingAuto = 1;
    // Every change of the load dock: a truck at an empty dock waits on it rather than looking each frame.
    engine::Watched _dockChanged;
    // A push passing the quarter of its clip or ending: what may let the next push start.
    engine::Watched _pushesChanged;
};

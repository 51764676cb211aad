#pragma once
// The hand pointers that teach the first moves: tap the first stage, drag the claws, buy the first stage
// and factory upgrades, take the first game level, tap a loading truck. At every fixed step it shows the
// one hand the saved counters and the game's state call for, or none. The tap-and-drag lesson is given
// again after the first stage upgrade, at most twice. A player who has mastered the basics never sees
// it: it removes itself when it starts.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class AutoManager;
class ClawsMover;
class GDContainer;

enum class TutorialHand { None, Stage, UpgradeStage, Claws, UpgradeFactory, UpgradeLevel, Auto };

// What the hand choice reads, gathered once per step.
struct TutorialState {
    std::int32_t tapsOnStage = 0;  // TutorialCounterTapOnStage
    std::int32_t slides = 0;       // TutorialCounterSlides
    std::int32_t tapsOnAuto = 0;   // TutorialCounterTapOnAuto
    bool boxOnLift = false;
    double money = 0;     // current money
    double allMoney = 0;  // lifetime earnings
    std::int32_t stage0Level = 0;
    double stage0Price = 0;
    std::int32_t factoryLevel = 0;
    double factoryPrice = 0;  // of the next factory level
    std::int32_t gameLevel = 0;
    double gameLevelNeed = 0;  // money needed for the next game level
    int boxesInDock = 0;
    std::int32_t truckCapacity = 0;
    bool truckLoading = false;
};

class Tutorial : public engine::Component {
public:
    // Scene wiring; the stage and upgrade-stage hands are found under the first stage.
    engine::Ref<engine::GameObject> _handOnClaws;
    engine::Ref<engine::GameObject> _handOnUpgradeFactory;
    engine::Ref<engine::GameObject> _handOnUpgradeLevel;
    engine::Ref<engine::GameObject> _handAuto;
    engine::Ref<ClawsMover> _claws;
    engine::Ref<AutoManager> _autoManager;

    static TutorialHand ChooseHand(const TutorialState& state);
    // Gives the tap-and-drag lesson again once both were done and stage 0 was upgraded; true when it did.
    static bool ResetLesson(GDContainer& data, std::int32_t stage0Level);
    static bool IsMastered(const GDContainer& data, std::int32_t stage0Level, std::int32_t factoryLevel);

    // The hand shown now; None when all are hidden.
    TutorialHand ShownHand() const { return _shown; }

protected:
    void Start() override;
    void FixedUpdate() override;
    long long FramesToPass() const override;
    void PassFrames(long long frames) override;

private:
    TutorialState readState() const;
    void show(TutorialHand hand);

    engine::Ref<engine::GameObject> _handOnStage;
    engine::Ref<engine::GameObject> _handOnUpgradeStage;
    std::vector<engine::Ref<engine::GameObject>> _hands;  // in TutorialHand order, from Stage on
    TutorialHand _shown = TutorialHand::None;
    long long _chosenInStep = -1;  // the fixed step of the last choice
};

/*
 * Runs one cycle per fixed step: give the lesson again if it is due, gather the saved counters,
 * money and levels into a TutorialState, pick one hand from that, and switch the hand objects to
 * match. ChooseHand reads nothing but the state it is given, so the whole priority order can be
 * followed in that one function. Start has to run first, because it fills the list that show walks
 * through.
 */
#include "windows/Tutorial.h"

#include <limits>

#include "balance/Balance.h"
#include "core/GDAnts.h"
#include "director/GameDirector.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "factory/AutoManager.h"
#include "factory/ClawsMover.h"
#include "stages/Stage.h"
#include "stages/StageManager.h"

namespace {

constexpr int kLessonRepeats = 1;  // the lesson is reset while the reset count is at most this
constexpr int kDockBoxesForTruckHand = 5;
constexpr int kTruckCapacityForTruckHand = 3;
constexpr int kTruckTapsTaught = 2;

}  // namespace

TutorialHand Tutorial::ChooseHand(const TutorialState& s) {
    const bool clawsLesson = s.slides <= 0 && s.boxOnLift;
    // Before the first tap the stage hand is the default, but a box already on the lift takes
    // precedence while no slide has been made.
    if (s.tapsOnStage <= 0) return clawsLesson ? TutorialHand::Claws : TutorialHand::Stage;
    if (clawsLesson) return TutorialHand::Claws;
    // Tapped but never slid, and no box on the lift: there is nothing to drag, and the purchase
    // hands wait until both lessons are done.
    if (s.slides <= 0) return TutorialHand::None;
    // The first match wins, so a stage upgrade is pointed at before a factory upgrade when both
    // are affordable. Requiring level 0 retires each of these three hands after its first
    // purchase.
    if (s.stage0Price <= s.money && s.stage0Level == 0) return TutorialHand::UpgradeStage;
    if (s.factoryPrice <= s.money && s.factoryLevel == 0) return TutorialHand::UpgradeFactory;
    if (s.gameLevelNeed <= s.allMoney && s.gameLevel == 0) return TutorialHand::UpgradeLevel;
    // The tap limit is inclusive: at 2 taps the hand still shows, at 3 it no longer does.
    if (s.boxesInDock >= kDockBoxesForTruckHand && s.truckCapacity >= kTruckCapacityForTruckHand && s.truckLoading &&
        s.tapsOnAuto <= kTruckTapsTaught)
        return TutorialHand::Auto;
    return TutorialHand::None;
}

bool Tutorial::ResetLesson(GDContainer& data, std::int32_t stage0Level) {
    // The count is tested before it is raised: 0 and 1 let a reset through and leave 1 and 2, and
    // 2 refuses any further one.
    if (data.TutorialCounterTapOnStageIterations > kLessonRepeats || data.TutorialCounterSlides <= 0 ||
        data.TutorialCounterTapOnStage <= 0 || stage0Level <= 0)
        return false;
    // Clearing both counters also makes the test above fail on the next step, so one completed
    // lesson uses up one repeat.
    data.TutorialCounterSlides = 0;
    data.TutorialCounterTapOnStage = 0;
    ++data.TutorialCounterTapOnStageIterations;
    return true;
}

bool Tutorial::IsMastered(const GDContainer& data, std::int32_t stage0Level, std::int32_t factoryLevel) {
    return data.TutorialCounterTapOnStage > 1 && data.TutorialCounterSlides > 1 && stage0Level > 1 &&
           factoryLevel > 1 && data.GameInfo.CurrentGameLevel() > 1;
}

void Tutorial::Start() {
    auto* manager = GameDirector::Instance() ? GameDirector::Instance()->StageManager() : nullptr;
    // Without a manager or a stage these two references stay empty, and show passes over empty
    // ones.
    if (auto* first = manager && manager->GetStageCount() > 0 ? manager->GetStage(0) : nullptr) {
        _handOnStage = first->gameObject().Find("HandStage");
        _handOnUpgradeStage = first->gameObject().Find("HandUpdateStage");
    }
    // The order must follow TutorialHand without None, since show turns a position into an
    // enumeration value.
    _hands = {_handOnStage, _handOnUpgradeStage, _handOnClaws, _handOnUpgradeFactory, _handOnUpgradeLevel, _handAuto};
    // Done before the mastery check, so the hands are hidden whether the tutorial stays or removes
    // itself.
    show(TutorialHand::None);
    const auto& data = GDAnts::Data();
    if (IsMastered(data, data.GameInfo.GetLevel(0), data.GameInfo.CurrentFactoryLevel())) engine::World::Destroy(this);
}

void Tutorial::FixedUpdate() {
    // Noted so that PassFrames can tell whether this step has already made its choice.
    _chosenInStep = engine::Time::FixedStepCount();
    auto& data = GDAnts::Data();
    // The reset comes before readState, so the choice in this same step already sees the cleared
    // counters.
    ResetLesson(data, data.GameInfo.GetLevel(0));
    show(ChooseHand(readState()));
}

// Everything the choice reads changes only when something else acts, so the steps of frames that the
// world may pass would all choose as the first of them does.
long long Tutorial::FramesToPass() const { return std::numeric_limits<long long>::max(); }

void Tutorial::PassFrames(long long /*frames*/) {
    // However many frames pass, one choice is enough, and none is needed if the step count has not
    // moved since the last.
    if (engine::Time::FixedStepCount() != _chosenInStep) FixedUpdate();
}

TutorialState Tutorial::readState() const {
    const auto& data = GDAnts::Data();
    const auto& info = data.GameInfo;
    TutorialState s;
    s.tapsOnStage = data.TutorialCounterTapOnStage;
    s.slides = data.TutorialCounterSlides;
    s.tapsOnAuto = data.TutorialCounterTapOnAuto;
    s.boxOnLift = _claws && _claws->IsMovingBox();
    s.money = info.CurrentMoney();
    s.allMoney = info.AllMoney();
    s.stage0Level = info.GetLevel(0);
    s.factoryLevel = info.CurrentFactoryLevel();
    s.gameLevel = info.CurrentGameLevel();
    s.boxesInDock = static_cast<int>(info.BoxInfoForFactory.size());
    s.truckLoading = _autoManager && _autoManager->IsLoadingAuto();
    // The prices weigh only after both lessons, each only while its first purchase is still to come: the
    // balance is asked nothing that the choice would not read.
    const Balance* balance = GameDirector::Instance() ? GameDirector::Instance()->Balance() : nullptr;
    if (!balance || s.tapsOnStage <= 0 || s.slides <= 0) return s;
    // A price left at 0 because its level is already above 0 cannot bring up a hand, as ChooseHand
    // also asks for level 0.
    if (s.stage0Level == 0) s.stage0Price = balance->GetPriceUpgradeStage(0);
    if (s.factoryLevel == 0) s.factoryPrice = balance->GetPriceUpgradeOfFactory(s.factoryLevel + 1);
    if (s.gameLevel == 0) s.gameLevelNeed = balance->GetAmoutIfMoneyForGameLevel(s.gameLevel + 1);
    // Otherwise the capacity stays 0, which is below the 3 that the truck hand needs.
    if (s.boxesInDock >= kDockBoxesForTruckHand && s.truckLoading) s.truckCapacity = balance->GetCapacityOfTruck();
    return s;
}

void Tutorial::show(TutorialHand hand) {
    _shown = hand;
    // _hands holds the hands in the enumeration's order, Stage first.
    for (std::size_t i = 0; i < _hands.size(); ++i) {
        // None is 0 and equals no i + 1, so it hides them all; Claws is 3 and shows only the hand
        // at index 2.
        if (auto* object = _hands[i].get()) object->SetActive(static_cast<int>(hand) == static_cast<int>(i) + 1);
    }
}

#pragma once
// The boxes of one stage: a pool of 15, one of which at a time is the stage's current box and takes the
// ants' subjects. Full boxes queue to slide onto the lift when the claws have room, then are handed to
// the claws, which return them to the pool at the top.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class Box;
class ClawsMover;
class Conveyour;
class PriceSubjectShower;
class Stage;

class BoxManager : public engine::Component {
public:
    static constexpr int kPoolSize = 15;

    // Scene wiring.
    engine::Ref<Box> _prefBox;  // template, hidden
    engine::Ref<ClawsMover> _claws;
    engine::Ref<PriceSubjectShower> _priceSubjectShower;  // may be absent
    engine::Ref<Conveyour> _conveyour;

    // Called once when the stage opens: builds the pool and opens the first box. The stage is kept by
    // reference only; every number the boxes need is keyed by the stage's display number.
    void Init(Stage* stage, int numberOfStage);

    // Ants and the off-screen simulation ask before every throw.
    bool IsAllowToLoadBox() const;
    // Changes whenever the answer of IsAllowToLoadBox may have. A throw that waits for the box names it:
    // the box may open late in a frame, after the waiting throw was asked, and the next frame must ask
    // again rather than pass. A manager that is missing never changes.
    static const engine::Watched& LoadState(const BoxManager* manager);
    void LoadStateChanged() { _loadState.Changed(); }
    // One throw whose subject lands after delayTime seconds (an ant's throw time, or 0.1 off screen).
    // The next throw is refused for a quarter of that time.
    void AddSubject(float delayTime);
    void RequestShiftRight(Box& box);
    void RequestUp(Box& box);

    // Whether the player can see the stage: its stage switches the price labels off with the rest of it
    // when it leaves the visible band.
    bool InView() const;
    Stage* OwnerStage() const { return _stage; }
    int NumberOfStage() const { return _numberOfStage; }
    Box* CurrentBox() const { return _currentBox.get(); }
    const std::vector<engine::Ref<Box>>& Boxes() const { return _boxes; }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::Routine toUpdate();
    // Whether the lift has room now for a box that asks to slide over.
    bool anyLetOn() const;
    engine::Routine toRunNextBox();
    engine::Routine toShowPrice(float delayTime, double price);
    engine::Routine toResetStatusOneObjectLoading(float dt);

    std::vector<engine::Ref<Box>> _boxes;
    std::vector<engine::Ref<Box>> _reqShiftBoxes;
    std::vector<engine::Ref<Box>> _reqUpBoxes;
    std::vector<engine::Ref<Box>> _tempForToRemove;
    engine::Watched _requests;  // the two request lists
    engine::Watched _loadState;
    engine::Ref<Box> _currentBox;
    Stage* _stage = nullptr;  // the stage holds this manager's object, so it outlives the manager
    int _numberOfStage = 0;
    bool _isOneObjectLoading = false;
};

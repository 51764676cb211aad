#pragma once
// One stage of the column: its ants walk to its box and back, sent off by the stage's dispatcher a
// spacing apart and no more than about half of them toward the box at once. A locked stage shows the
// level that opens it. A stage switched off (scrolled out of view) stops sending ants and instead throws
// one subject into its box per share of a round trip, so production goes on at the same rate unseen.
// In a fast-forward the stage tells how many frames pass before its dispatcher may send an ant, with its
// ants walking on meanwhile.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "stages/StageBox.h"

class Ant;
class BoxManager;
class ButtonUpgrade;

class Stage : public engine::Component {
public:
    // Scene wiring, set by the stage template's builder. The ant points, the ant template and the two
    // shadows share one walking frame.
    engine::Ref<Ant> _prefAnt;
    engine::Ref<engine::GameObject> _startPosAnt;
    engine::Ref<engine::GameObject> _endPosAnt;
    engine::Ref<engine::Text> _numberStage;
    engine::Ref<engine::Text> _nameOfSubject;
    engine::Ref<BoxManager> _boxManager;
    engine::Ref<ButtonUpgrade> _buttonUpgrade;
    engine::Ref<engine::GameObject> _lockIcon;
    engine::Ref<engine::GameObject> _backShadow;
    engine::Ref<engine::GameObject> _fronShadow;
    engine::Ref<engine::GameObject> _rectOfStage;  // pivot at its vertical centre
    engine::Ref<engine::Image> _prestige_achIcon;

    // Called once by the stage manager after cloning; `unlock` is not used, the progress decides.
    void Init(bool unlock, const ::StageBox& stageBox);
    void UpdateLockState();
    void UpdateLevel();

    const ::StageBox& StageBox() const { return _stageBox; }
    bool IsActiveStage() const { return _isActive; }
    void SetIsActiveStage(bool active);
    engine::GameObject* StageRect() const { return _rectOfStage.get(); }
    int CurrentLevel() const;
    bool IsUnlocked() const { return _isUnlocked; }
    BoxManager* GetBoxManager() const { return _boxManager.get(); }
    const std::vector<engine::Ref<Ant>>& Ants() const { return _ants; }

    // Called by an ant when it is created and whenever it is back at the start.
    void RequestToRun(Ant& ant);
    // Called by an ant of the stage when it starts or stops waiting for the box.
    void AntWaits(Ant& ant, bool waiting);
    int GetNumberOfWaitingAntsBehind(const Ant& antTarget) const;
    // The stage's ants that wait for the box, in no particular order.
    const std::vector<engine::Ref<Ant>>& WaitingAnts() const { return _waitingAnts; }
    bool IsAllowStartToMoveToFactory() const;
    // The player tapped the stage: every ant runs at double speed until it is back at the start.
    void OnAntSpeedUp();
    // A free upgrade by one level; no control of the game is bound to it.
    void OnClickStage();

    // The column's clock, which changes every frame: the stage's ants walk by it, and a stage out of
    // view asks its box by it. A fast-forward asks the column, and the column the stage, how many frames
    // those can pass, and tells them of the frames passed (a stage out of view counts them while its box
    // refuses the throw it has due).
    const engine::Watched& ColumnClock() const { return _columnClock; }
    void SetColumnClock(const engine::Watched& clock) { _columnClock = clock; }
    long long ColumnFramesToPass(long long atMost) const;
    void PassColumnFrames(long long frames);

    // What the routines that wait on the ants read, each changed only by what that routine reads, so a
    // change of the queue holds up no fast-forward over the dispatcher. The running: an ant is added,
    // asks to run, or starts or stops running (the dispatcher). Those heading for the box: an ant is
    // added, heads for the box or is there (the ants that wait to leave for it). The walking ants read
    // the queue, but they are asked every frame of the column's clock and the column answers for them.
    const engine::Watched& RunningState() const { return _runningState; }
    void RunningChanged() { _runningState.Changed(); }
    const engine::Watched& ToBoxState() const { return _toBoxState; }
    void ToBoxChanged() { _toBoxState.Changed(); }

protected:
    void Start() override;
    // While it is on and ants wait at the start, the dispatcher looks at the spacing every frame.
    void Update() override;
    long long FramesToPass() const override;

private:
    void lock();
    void unlock();
    void createAnt();
    void updateMoney();
    void updateForPrestigeSystem();
    void cacheComponents();
    engine::Routine toDispatchAnts();
    engine::Routine toSimulateAnts();
    // Asked each frame while the box refuses the throw that is due; a refusal counts its frame.
    bool unseenThrowTaken();
    float dispatchSpacing() const;
    // How many coming frames, at steps of that length, every ant waiting to be sent surely stays too
    // close to a running one, and no walking ant arrives: 0 when that is not sure.
    long long framesSurelyCrowded(double delta) const;
    // The ants that wait to be sent off stand on the start point, mostly all on one spot: once one of
    // them is found crowded there, so is every ant on that spot that is not running itself, and the
    // dispatcher measures the spot once instead of once per ant.
    class CrowdedSpot {
    public:
        bool Known(const Ant& ant, engine::Vec2 from) const;
        void Remember(engine::Vec2 at);

    private:
        bool _known = false;
        engine::Vec2 _at{};
    };
    // Whether the dispatcher would send an ant off with the running ones where they stand.
    template <typename PositionOf>
    bool mayDispatch(PositionOf positionOf) const;

    std::vector<engine::Ref<Ant>> _ants;
    std::vector<engine::Ref<Ant>> _reqToRunAnts;
    // Those of _ants that wait, so that an ant walking to the box need not look through all of them
    // each frame to see where the queue ends.
    std::vector<engine::Ref<Ant>> _waitingAnts;
    int _lastUsedLevel = -1;
    ::StageBox _stageBox;
    bool _isUnlocked = false;
    float _kNumberAntsToFactory = 0.5f;
    std::vector<engine::Ref<engine::Component>> _cacheAllCompontnets;
    bool _isActive = true;
    std::vector<const Ant*> _runningAnts;  // the dispatcher's scratch list, kept to spare an allocation a frame
    engine::Watched _dispatchClock;
    engine::Watched _columnClock;
    // Out of view: whether the throw that is due waits for the box, and the game time it waited.
    bool _unseenRefused = false;
    double _unseenWaited = 0;
    engine::Watched _runningState;
    engine::Watched _toBoxState;
};

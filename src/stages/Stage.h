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
    int GetNumberOfWaitingAntsBehind(const Ant& antTarget) const;
    bool IsAllowStartToMoveToFactory() const;
    // The player tapped the stage: every ant runs at double speed until it is back at the start.
    void OnAntSpeedUp();
    // A free upgrade by one level; no control of the game is bound to it.
    void OnClickStage();

    // Changes whenever an ant is added, asks to run, starts or stops running, heads for the box or
    // waits for it.
    const engine::Watched& AntsState() const { return _antsState; }
    void AntsChanged() { _antsState.Changed(); }

protected:
    void Start() override;
    // While it is on, the dispatcher looks at the spacing every frame.
    void Update() override { _dispatchClock.Changed(); }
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
    float dispatchSpacing() const;
    // Whether the dispatcher would send an ant off with the running ones where they stand.
    template <typename PositionOf>
    bool mayDispatch(PositionOf positionOf) const;

    std::vector<engine::Ref<Ant>> _ants;
    std::vector<engine::Ref<Ant>> _reqToRunAnts;
    int _lastUsedLevel = -1;
    ::StageBox _stageBox;
    bool _isUnlocked = false;
    float _kNumberAntsToFactory = 0.5f;
    std::vector<engine::Ref<engine::Component>> _cacheAllCompontnets;
    bool _isActive = true;
    std::vector<const Ant*> _runningAnts;  // the dispatcher's scratch list, kept to spare an allocation a frame
    engine::Watched _dispatchClock;
    engine::Watched _antsState;
};

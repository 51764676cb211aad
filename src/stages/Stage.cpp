#include "stages/Stage.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "abtest/ABTestAnt.h"
#include "balance/Balance.h"
#include "balance/TimeScaleManager.h"
#include "core/GDAnts.h"
#include "core/QuillonOther.h"
#include "director/GameDirector.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "factory/BoxManager.h"
#include "stages/Ant.h"
#include "stages/StageManager.h"
#include "ui/ButtonUpgrade.h"
#include "ui/UIWindowSystem.h"

namespace {

constexpr int kTutorialTapsCounted = 1000;

Balance& balance() { return *GameDirector::Instance()->Balance(); }
AntsGameInfo& gameInfo() { return GDAnts::Data().GameInfo; }
bool usePrestigeSystem() { return ABTestAnt::Instance()->UsePrestigeSystem_1(); }

// Nodes whose subtree keeps running when the stage is switched off: boxes already on their way, the
// ground, and the ants, which finish the trip they are on.
bool keepsRunning(const engine::GameObject& node) {
    const std::string& name = node.Name();
    return name == "Box(Clone)" || name == "Ground" || name.find("Ant") != std::string::npos;
}

// Nodes that stay on themselves though their children are switched off.
bool staysOn(const engine::GameObject& node) { return node.Name() == "BoxManager" || node.Name() == "TouchHandler"; }

void setActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* o = object.get()) o->SetActive(active);
}

}  // namespace

void Stage::Init(bool /*unlock*/, const ::StageBox& stageBox) {
    _stageBox = stageBox;
    if (auto* ant = _prefAnt.get()) ant->gameObject().SetActive(false);
    if (auto* button = _buttonUpgrade.get()) {
        button->AddCallback([self = engine::Ref<Stage>(this)] {
            auto* windows = GameDirector::Instance()->UIWindowSystem();
            if (self && windows) windows->ShowUpgradeStageWindow(&self->_stageBox);
        });
    }
    if (auto* label = _numberStage.get()) label->SetText("Stage " + std::to_string(_stageBox.NumberOfStage + 1) + ":");
    if (gameInfo().IsOpenedStage(_stageBox.NumberOfStage)) {
        unlock();
    } else {
        lock();
    }

    auto& info = gameInfo();
    Listen(info.OnUpdateData, [this] { UpdateLevel(); });
    Listen(info.OnUpdateMoney, [this] { updateMoney(); });
    Listen(info.OnUpdateData, [this] { updateMoney(); });
    if (usePrestigeSystem()) Listen(info.OnUpdateData, [this] { updateForPrestigeSystem(); });
    updateMoney();
    updateForPrestigeSystem();
}

void Stage::Start() {
    StartRoutine("toDispatchAnts", toDispatchAnts());
    cacheComponents();
}

void Stage::cacheComponents() {
    _cacheAllCompontnets.clear();
    QuillonUtils::Other::DoForAll(
        &gameObject(),
        [this](engine::GameObject& node) {
            if (staysOn(node)) return;
            for (const auto& component : node.Components()) _cacheAllCompontnets.emplace_back(component.get());
        },
        [](engine::GameObject& node) { return !keepsRunning(node); });
}

int Stage::CurrentLevel() const { return gameInfo().GetLevel(_stageBox.NumberOfStage); }

void Stage::lock() {
    _isUnlocked = false;
    const int openingLevel = balance().GetLevelForOpenStage(_stageBox.NumberOfStage);
    if (auto* label = _nameOfSubject.get()) label->SetText("Level " + std::to_string(openingLevel + 1) + " to unlock");
    if (auto* button = _buttonUpgrade.get()) button->gameObject().SetActive(false);
    setActive(_lockIcon, true);
}

void Stage::unlock() {
    SetIsActiveStage(true);
    _isUnlocked = true;
    if (auto* label = _nameOfSubject.get()) label->SetText(_stageBox.StageData.NameSubject);
    if (auto* button = _buttonUpgrade.get()) button->gameObject().SetActive(true);
    setActive(_lockIcon, false);
    UpdateLevel();
    if (auto* boxes = _boxManager.get()) boxes->Init(this, _stageBox.NumberOfStage);
}

void Stage::UpdateLockState() {
    if (!gameInfo().IsOpenedStage(_stageBox.NumberOfStage)) {
        lock();
    } else if (!_isUnlocked) {
        unlock();
    }
}

void Stage::UpdateLevel() {
    if (!_isUnlocked) return;
    const int level = CurrentLevel();
    if (level == _lastUsedLevel) return;
    _lastUsedLevel = level;

    const int wanted = balance().GetNumberOfAnts(_stageBox.NumberOfStage);
    if (wanted < static_cast<int>(_ants.size())) {
        // Only a prestige reset lowers the level: the stage starts over with a single ant.
        for (auto& ant : _ants) {
            if (ant) engine::World::Destroy(&ant->gameObject());
        }
        _ants.clear();
        _reqToRunAnts.clear();
        _waitingAnts.clear();
        createAnt();
    } else {
        for (int i = static_cast<int>(_ants.size()); i < wanted; ++i) createAnt();
    }
    RunningChanged();
    ToBoxChanged();
    for (auto& ant : _ants) {
        if (ant) ant->UpdateSpeed();
    }
}

void Stage::createAnt() {
    auto* prefab = _prefAnt.get();
    if (!prefab || !_startPosAnt || !_endPosAnt || !_backShadow || !_fronShadow) return;
    auto& templateObject = prefab->gameObject();
    auto* copy = engine::GameObject::Instantiate(templateObject, templateObject.Parent());
    auto* ant = copy ? copy->GetComponent<Ant>() : nullptr;
    if (!ant) return;
    ant->Init(_startPosAnt->Transform().localPosition.xy(), _endPosAnt->Transform().localPosition.xy(), *this,
              *_backShadow, *_fronShadow);
    copy->SetActive(true);
    _ants.emplace_back(ant);
}

void Stage::updateMoney() {
    const int s = _stageBox.NumberOfStage;
    auto* button = _buttonUpgrade.get();
    if (!button) return;
    auto& b = balance();
    if (b.IsAvailableStageUpgrade(s)) {
        if (gameInfo().CurrentMoney() >= b.GetPriceUpgradeStage(s)) {
            button->SetMegaShow();
        } else {
            button->SetShow();
        }
    } else if (gameInfo().Prestige_getStepOfStage(s) < Balance::MaxNumberOfStepForPrestigeSystem_1 &&
               usePrestigeSystem()) {
        button->SetPrestigeReset();
    } else {
        button->SetMax();
    }
}

void Stage::updateForPrestigeSystem() {
    auto* icon = _prestige_achIcon.get();
    if (!icon) return;
    const int steps = gameInfo().Prestige_getStepOfStage(_stageBox.NumberOfStage);
    const bool shown = _isUnlocked && usePrestigeSystem() && steps > 0;
    if (shown) {
        if (auto* manager = GameDirector::Instance()->StageManager())
            icon->SetSprite(manager->prestige_getIcon(steps - 1));
    }
    icon->gameObject().SetActive(shown);
}

void Stage::RequestToRun(Ant& ant) {
    _reqToRunAnts.emplace_back(&ant);
    RunningChanged();
    SetUpdating(true);
}

void Stage::Update() {
    if (_reqToRunAnts.empty()) {
        SetUpdating(false);  // with none to send, the dispatcher hears of the next ant that asks
        return;
    }
    _dispatchClock.Changed();
}

void Stage::AntWaits(Ant& ant, bool waiting) {
    const engine::Ref<Ant> ref(&ant);
    std::erase_if(_waitingAnts, [&ref](const engine::Ref<Ant>& other) { return !other || other == ref; });
    // An ant of the column before a prestige reset is no longer the stage's, though it lives to the
    // end of the frame.
    if (waiting && std::find(_ants.begin(), _ants.end(), ref) != _ants.end()) _waitingAnts.push_back(ref);
}

int Stage::GetNumberOfWaitingAntsBehind(const Ant& antTarget) const {
    const float x = antTarget.Position().x;
    // Each ant walking to the box asks this every frame: each waiting ant's handle is read once.
    return static_cast<int>(std::count_if(_waitingAnts.begin(), _waitingAnts.end(), [x](const engine::Ref<Ant>& ref) {
        const Ant* ant = ref.get();
        return ant && ant->Position().x < x;
    }));
}

bool Stage::IsAllowStartToMoveToFactory() const {
    const int allowed = static_cast<int>(_kNumberAntsToFactory * static_cast<float>(_ants.size()));
    int moving = 0;
    for (const auto& ant : _ants) {
        if (!ant || !ant->MovingToFactory()) continue;
        if (moving > allowed) return false;
        ++moving;
    }
    return true;
}

void Stage::OnAntSpeedUp() {
    for (auto& ant : _ants) {
        if (ant) ant->SpeedUp();
    }
    auto& data = GDAnts::Data();
    if (_stageBox.NumberOfStage == 0 && data.TutorialCounterTapOnStage < kTutorialTapsCounted) {
        ++data.TutorialCounterTapOnStage;
    }
}

void Stage::OnClickStage() {
    gameInfo().SetNextLevel(_stageBox.NumberOfStage);
    UpdateLevel();
}

void Stage::SetIsActiveStage(bool active) {
    if (active == _isActive) return;
    for (auto& component : _cacheAllCompontnets) {
        if (component) component->SetEnabled(active);
    }
    StopRoutine("toSimulateAnts");
    _unseenRefused = false;
    if (!active) StartRoutine("toSimulateAnts", toSimulateAnts());
    _isActive = active;
}

float Stage::dispatchSpacing() const {
    const float way =
        (_startPosAnt->Transform().localPosition.xy() - _endPosAnt->Transform().localPosition.xy()).Length();
    return way / (_kNumberAntsToFactory * static_cast<float>(_ants.size()));
}

bool Stage::CrowdedSpot::Known(const Ant& ant, engine::Vec2 from) const {
    // A running ant that crowds the spot is another ant to any ant there that is not running itself.
    return _known && !ant.IsRunning() && _at == from;
}

void Stage::CrowdedSpot::Remember(engine::Vec2 at) {
    _known = true;
    _at = at;
}

template <typename PositionOf>
bool Stage::mayDispatch(PositionOf positionOf) const {
    if (!_startPosAnt || !_endPosAnt || _ants.empty()) return false;
    const float spacing = dispatchSpacing();
    CrowdedSpot crowdedSpot;
    return std::any_of(_reqToRunAnts.begin(), _reqToRunAnts.end(), [&](const engine::Ref<Ant>& waiting) {
        const Ant* ant = waiting.get();
        if (!ant) return false;
        const engine::Vec2 from = positionOf(*ant);
        if (crowdedSpot.Known(*ant, from)) return false;
        const bool crowded = std::any_of(_ants.begin(), _ants.end(), [&](const engine::Ref<Ant>& ref) {
            const Ant* other = ref.get();
            return other && other != ant && other->IsRunning() && (positionOf(*other) - from).Length() < spacing;
        });
        if (crowded) crowdedSpot.Remember(from);
        return !crowded;
    });
}

engine::Routine Stage::toDispatchAnts() {
    while (true) {
        if (Enabled() && _startPosAnt && _endPosAnt && !_ants.empty()) {
            const float spacing = dispatchSpacing();
            // Starting an ant changes no other ant's running, so the running ones are gathered once.
            _runningAnts.clear();
            for (const auto& ref : _ants) {
                if (const Ant* other = ref.get(); other && other->IsRunning()) _runningAnts.push_back(other);
            }
            std::vector<engine::Ref<Ant>> started;
            // Sending an ant off adds a running one and moves none of the others: a crowded spot stays so.
            CrowdedSpot crowdedSpot;
            for (auto& waiting : _reqToRunAnts) {
                auto* ant = waiting.get();
                if (!ant) continue;
                const engine::Vec2 from = ant->Position();
                if (crowdedSpot.Known(*ant, from)) continue;
                const bool crowded = std::any_of(_runningAnts.begin(), _runningAnts.end(), [&](const Ant* other) {
                    return other != ant && (other->Position() - from).Length() < spacing;
                });
                if (crowded) {
                    crowdedSpot.Remember(from);
                    continue;
                }
                ant->Run();  // running from now on, and it may already have taken its first step
                _runningAnts.push_back(ant);
                started.push_back(waiting);
            }
            std::erase_if(_reqToRunAnts, [&](const engine::Ref<Ant>& ant) {
                return !ant || std::find(started.begin(), started.end(), ant) != started.end();
            });
        }
        // A switched-off stage, or one whose waiting ants are all too close to a running one, sends none;
        // the ants walk on every frame, so while some wait the spacing is looked at every frame.
        co_await engine::NextFrameWhen(
            [this] { return Enabled() && mayDispatch([](const Ant& ant) { return ant.Position(); }); }, EnabledState(),
            _dispatchClock, _runningState);
    }
}

long long Stage::FramesToPass() const {
    if (std::none_of(_reqToRunAnts.begin(), _reqToRunAnts.end(), [](const engine::Ref<Ant>& ant) { return ant; }))
        return std::numeric_limits<long long>::max();
    // The frames a fast-forward passes are as long as the last one.
    const double delta = engine::Time::UnscaledDeltaTime() * engine::Time::TimeScale();
    if (const long long sure = framesSurelyCrowded(delta); sure > 0) return sure;
    struct Walker {
        const Ant* ant;
        engine::Vec2 position;
        float step;
    };
    std::vector<Walker> walkers;
    for (const auto& ref : _ants) {
        if (const Ant* ant = ref.get(); ant && ant->IsWalking() && !ant->IsWaitingForBox())
            walkers.push_back({ant, ant->Position(), ant->FrameStep(delta)});
    }
    const auto positionOf = [&walkers](const Ant& ant) {
        const auto it = std::find_if(walkers.begin(), walkers.end(), [&](const Walker& w) { return w.ant == &ant; });
        return it != walkers.end() ? it->position : ant.Position();
    };
    // Up to the first frame in which the dispatcher may send an ant, or in which a walking ant arrives
    // (it says so itself; from then on the ants stand elsewhere).
    for (long long frame = 1; frame <= Ant::kWalkHorizon; ++frame) {
        if (mayDispatch(positionOf)) return frame - 1;
        if (walkers.empty()) return std::numeric_limits<long long>::max();
        for (auto& w : walkers) {
            if (!Ant::StepToward(w.position, w.ant->WalkTarget(), w.step)) return frame - 1;
        }
    }
    return Ant::kWalkHorizon;
}

long long Stage::framesSurelyCrowded(double delta) const {
    if (!_startPosAnt || !_endPosAnt || _ants.empty()) return 0;
    long long frames = Ant::kWalkHorizon;
    for (const auto& ref : _ants) {
        if (const Ant* ant = ref.get(); ant && ant->IsWalking() && !ant->IsWaitingForBox())
            frames = std::min(frames, ant->FramesSurelyWalking(ant->FrameStep(delta), 0));
    }
    const float spacing = dispatchSpacing();
    for (const auto& waiting : _reqToRunAnts) {
        const Ant* ant = waiting.get();
        if (!ant) continue;
        const engine::Vec2 from = ant->Position();
        // The waiting ant stays crowded while the running ant near it that stays near longest does: each
        // one moves away by a step a frame at most. Rounding, far below the margin, counts against each.
        long long crowded = -1;
        for (const auto& ref : _ants) {
            const Ant* other = ref.get();
            if (!other || other == ant || !other->IsRunning()) continue;
            const float distance = (other->Position() - from).Length();
            if (!(distance < spacing)) continue;
            const float step = other->IsWalking() && !other->IsWaitingForBox() ? other->FrameStep(delta) : 0.0f;
            const float margin = 1e-5f * (1.0f + std::abs(from.x) + std::abs(from.y) + spacing + step);
            const double stays = std::floor((static_cast<double>(spacing) - distance - 2 * margin) /
                                            (static_cast<double>(step) + margin));
            crowded = std::max(crowded, stays >= 0 ? static_cast<long long>(std::min(stays, 1e15)) : 0);
        }
        if (crowded <= 0) return 0;  // it may be sent now, or soon: the steps are followed one by one
        frames = std::min(frames, crowded);
    }
    return frames;
}

engine::Routine Stage::toSimulateAnts() {
    const double wayTime = balance().GetAntWayTime(_stageBox.NumberOfStage);
    const double xSpeed = TimeScaleManager::CurrentXSpeed();
    const auto ants = static_cast<double>(_ants.size());
    // One round trip shared by all the ants; a stage without ants never throws. Worked out in double:
    // in float, 1.5 s * 2 / 15 ants is a hair over 0.2 s and every throw would come a frame late.
    const double interval = ants > 0 ? wayTime / xSpeed * 2 / ants : std::numeric_limits<double>::infinity();
    co_await engine::WaitForSeconds(std::max(0.0, interval));
    while (true) {
        _unseenWaited = 0;
        auto* boxes = _boxManager.get();
        if (!boxes || !boxes->IsAllowToLoadBox()) {
            // Asked once a frame, each refusal adding its frame to the time waited; only a routine of the
            // box lets it take the throw, so a fast-forward adds the frames it passes.
            _unseenWaited += engine::Time::DeltaTime();
            _unseenRefused = true;
            co_await engine::NextFrameWhen([this] { return unseenThrowTaken(); }, _columnClock,
                                           BoxManager::LoadState(boxes));
            _unseenRefused = false;
            boxes = _boxManager.get();
        }
        boxes->AddSubject(0.1f);
        co_await engine::WaitForSeconds(std::max(0.0, interval - _unseenWaited));
    }
}

bool Stage::unseenThrowTaken() {
    if (auto* manager = _boxManager.get(); manager && manager->IsAllowToLoadBox()) return true;
    _unseenWaited += engine::Time::DeltaTime();
    return false;
}

long long Stage::ColumnFramesToPass(long long atMost) const {
    long long frames = atMost;
    for (const auto& ant : _ants) {
        if (ant) frames = std::min(frames, ant->WalkFramesToPass(frames));
    }
    return frames;
}

void Stage::PassColumnFrames(long long frames) {
    for (const auto& ant : _ants) {
        if (ant) ant->PassWalkFrames(frames);
    }
    if (!_unseenRefused) return;
    const double delta = engine::Time::DeltaTime();
    for (long long i = 0; i < frames; ++i) _unseenWaited += delta;
}

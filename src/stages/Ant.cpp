#include "stages/Ant.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "balance/Balance.h"
#include "balance/TimeScaleManager.h"
#include "core/ComponentExtension.h"
#include "core/GDAnts.h"
#include "core/QuillonOther.h"
#include "core/QuillonRandom.h"
#include "director/GameDirector.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "factory/BoxManager.h"
#include "factory/Subject.h"
#include "stages/Stage.h"

namespace {

constexpr const char* kMultSpeed = "MultSpeed";
constexpr const char* kAntJump = "AntJump";

// Holds a flag up while a step of a routine lasts; a routine stopped in the middle lowers it too.
class Raised {
public:
    explicit Raised(bool& flag) : _flag(flag) { _flag = true; }
    ~Raised() { _flag = false; }
    Raised(const Raised&) = delete;
    Raised& operator=(const Raised&) = delete;

private:
    bool& _flag;
};

}  // namespace

void Ant::Init(engine::Vec2 startPos, engine::Vec2 endPos, Stage& stage, engine::GameObject& backShadow,
               engine::GameObject& frontShadow) {
    SetMovingToFactory(false);
    _startPos = startPos;
    _endPos = endPos;
    _stage = &stage;
    _boxManager = stage.GetBoxManager();
    _backShadow = &backShadow;
    _fronShadow = &frontShadow;

    if (auto* visible = _rootAntVisible.get()) {
        const float size = GDAnts::Data().SizeAnt;
        visible->Transform().localScale = {size, size, size};
    }
    if (auto* visual = _visualDefault.get()) {
        _animatorVisualPart = visual->GetComponent<engine::Animator>();
        if (auto* picture = visual->GetComponent<engine::Image>())
            picture->SetSprite(stage.StageBox().StageData.AntPreview);
    }
    _animStopping = gameObject().GetComponent<engine::Animation>();

    UpdateSpeed();
    SetIsWaitingForBox(false);
    SetPosition(startPos);

    if (auto* place = _subjectDefaultRT.get()) {
        place->SetActive(false);
        if (auto* subjectTemplate = stage.StageBox().StageData.Subject.get()) {
            if (auto* object = engine::GameObject::Instantiate(*subjectTemplate, place->Parent())) {
                QuillonUtils::Other::CopyTransformInfo(*place, *object);
                object->SetAsFirstSibling();
                _subject = object->GetComponent<::Subject>();
            }
        }
    }
    stage.RequestToRun(*this);
}

float Ant::gameSpeed() const { return TimeScaleManager::CurrentXSpeed(); }

float Ant::resultSpeed() const { return _speed * _speedX * gameSpeed(); }

void Ant::UpdateSpeed() {
    auto* stage = _stage.get();
    if (!stage) return;
    const int number = stage->StageBox().NumberOfStage;
    const float wayTime = GameDirector::Instance()->Balance()->GetAntWayTime(number, stage->CurrentLevel());
    _speed = (_startPos - _endPos).Length() / wayTime;
    if (auto* animator = _animatorVisualPart.get()) {
        animator->SetSpeed((1.0f + 0.3f * std::max(0.0f, gameSpeed() * _speedX - 1.0f)) * 0.85f);
    }
}

void Ant::Run() { StartRoutine("toMove", toMove(true)); }

void Ant::Flip(bool flip) {
    auto& scale = transform().localScale;
    scale.x = flip ? -1.0f : 1.0f;
}

void Ant::SetPosition(engine::Vec2 position) {
    auto& local = transform().localPosition;
    local = {position.x, position.y, local.z};
}

void Ant::SetIsRunning(bool running) {
    if (running != _isRunning) {
        if (auto* stage = _stage.get()) stage->RunningChanged();
    }
    _isRunning = running;
    setWalkLoop(_isRunning && !_isWaitingForBox);
}

void Ant::SetIsWaitingForBox(bool waiting) {
    if (waiting == _isWaitingForBox) return;
    _isWaitingForBox = waiting;
    if (auto* stage = _stage.get()) stage->AntWaits(*this, waiting);
    setWalkLoop(!_isWaitingForBox && _isRunning);
    auto* player = _animStopping.get();
    if (!player || !_stopWhole) return;
    player->Stop();
    if (auto* state = player->State(_stopWhole->Name())) {
        // A slightly different pace per ant keeps a queue from nodding in step.
        state->SetSpeed(gameSpeed() * _speedX * (1.0f + 0.05f * QuillonUtils::Random::Range(1, 5)));
    }
    player->Play(_stopWhole->Name());
}

void Ant::setWalkLoop(bool on) {
    auto* animator = _animatorVisualPart.get();
    if (!animator) return;
    if (!on) {
        animator->SetFloat(kMultSpeed, 0.0f);
        return;
    }
    if (auto* stage = _stage.get(); stage && stage->StageBox().StageData.AntWalk) {
        animator->Play(stage->StageBox().StageData.AntWalk->Name());
    }
    // Ants must not walk in step.
    animator->SetFloat(kMultSpeed, 1.0f - 0.01f * QuillonUtils::Random::Range(0, 5));
}

void Ant::showSubject() {
    auto* subject = _subject.get();
    if (!subject) return;
    subject->gameObject().SetActive(true);
    if (auto* anim = subject->Anim()) anim->Stop();
    subject->SetRandomVariant();
    if (auto* place = _subjectDefaultRT.get()) QuillonUtils::Other::CopyTransformInfo(*place, subject->gameObject());
}

bool Ant::Queues(float distance, int waitingAhead) {
    return waitingAhead > 0 && distance <= GDAnts::Data().SizeAnt * kPlaceInQueue * static_cast<float>(waitingAhead);
}

bool Ant::StepToward(engine::Vec2& position, engine::Vec2 target, float step) {
    const engine::Vec2 v = target - position;
    const float dist = v.Length();
    if (dist < step) return false;
    position = position + v * (step / dist);
    return true;
}

// One frame of the walk; true once the ant has arrived.
bool Ant::walkFrame() {
    if (!Enabled()) return false;
    engine::Vec2 position = Position();
    if (_walkingToEnd && _stage) {
        const int w = _stage->GetNumberOfWaitingAntsBehind(*this);
        SetIsWaitingForBox(Queues((_walkTarget - position).Length(), w));
    }
    if (_isWaitingForBox) return false;
    if (!StepToward(position, _walkTarget, FrameStep(engine::Time::DeltaTime()))) {
        SetPosition(_walkTarget);
        return true;
    }
    SetPosition(position);
    return false;
}

long long Ant::WalkFramesToPass(long long atMost) const {
    constexpr long long kNone = std::numeric_limits<long long>::max();
    if (!_walking || !Enabled() || !_stage) return kNone;
    // The ants that wait for the box stay where they are, and none joins or leaves them meanwhile.
    const auto& waiting = _stage->WaitingAnts();
    const auto queues = [&waiting, this](engine::Vec2 position) {
        const float x = position.x;
        const auto ahead = std::count_if(waiting.begin(), waiting.end(), [x](const engine::Ref<Ant>& ref) {
            const Ant* ant = ref.get();
            return ant && ant->Position().x < x;
        });
        return Queues((_walkTarget - position).Length(), static_cast<int>(ahead));
    };
    // A queued ant walks on in the frame after an ant ahead of it has left the queue.
    if (_isWaitingForBox) return !_walkingToEnd || queues(Position()) ? kNone : 0;
    const float step = FrameStep(engine::Time::UnscaledDeltaTime() * engine::Time::TimeScale());
    engine::Vec2 position = Position();
    const long long horizon = std::min(atMost, kWalkHorizon);
    for (long long frame = 1; frame <= horizon; ++frame) {
        if (_walkingToEnd && queues(position)) return frame - 1;
        if (!StepToward(position, _walkTarget, step)) return frame - 1;
    }
    return horizon;
}

void Ant::PassWalkFrames(long long frames) {
    if (!_walking || !Enabled() || _isWaitingForBox) return;
    engine::Vec2 position = Position();
    const float step = FrameStep(engine::Time::DeltaTime());
    for (long long i = 0; i < frames; ++i) StepToward(position, _walkTarget, step);
    SetPosition(position);
}

void Ant::SetMovingToFactory(bool moving) {
    if (moving == _movingToFactory) return;
    _movingToFactory = moving;
    if (auto* stage = _stage.get()) stage->ToBoxChanged();
}

engine::Routine Ant::toMove(bool toEnd) {
    SetIsRunning(true);
    Flip(!toEnd);
    if (toEnd) {
        showSubject();
        const auto mayGo = [this] { return Enabled() && _stage && _stage->IsAllowStartToMoveToFactory(); };
        if (!mayGo()) co_await engine::NextFrameWhen(mayGo, EnabledState(), _stage->ToBoxState());
        SetMovingToFactory(true);
    }
    if (auto* parent = (toEnd ? _fronShadow : _backShadow).get()) gameObject().SetParent(parent);
    _walkTarget = toEnd ? _endPos : _startPos;
    _walkingToEnd = toEnd;
    {
        const Raised walking(_walking);
        // Asked every frame of the walk, and when the ant's switch changes. The queue it looks at is the
        // column's to answer for in a fast-forward.
        if (!walkFrame())
            co_await engine::NextFrameWhen([this] { return walkFrame(); }, EnabledState(), _stage->ColumnClock());
    }
    SetIsRunning(false);
    OnReachPoint(toEnd);
}

void Ant::OnReachPoint(bool endPoint) {
    SetMovingToFactory(false);
    if (endPoint) {
        StartRoutine("toLoadBox", toLoadBox());
        return;
    }
    _speedX = 1.0f;
    if (auto* stage = _stage.get()) stage->RequestToRun(*this);
    if (auto* subject = _subject.get()) subject->SetDefaultSize();
}

engine::Routine Ant::toLoadBox() {
    while (true) {
        auto* box = _boxManager.get();
        if (Enabled() && box) {
            if (box->IsAllowToLoadBox()) {
                const float a = 1.0f + 0.7f * std::max(0.0f, _speedX * gameSpeed() - 1.0f);
                const float throwLength = _throwSubject ? _throwSubject->Length() : 0.0f;
                const float jumpLength = _antJump ? _antJump->Length() : 0.0f;
                if (auto* subject = _subject.get()) {
                    if (auto* anim = subject->Anim(); anim && _throwSubject) {
                        if (auto* state = anim->State(_throwSubject->Name())) state->SetSpeed(a);
                        anim->Play(_throwSubject->Name());
                    }
                    subject->SetSmallSize(throwLength / a * 0.5f);
                }
                if (auto* animator = _animatorVisualPart.get()) animator->Play(kAntJump);
                const float delay = std::max(throwLength / a, jumpLength / a);
                box->AddSubject(delay);
                ComponentExtension::Invoke(
                    *this,
                    [this] {
                        StartRoutine("toMove", toMove(false));
                        if (auto* subject = _subject.get()) subject->gameObject().SetActive(false);
                    },
                    delay);
                SetIsWaitingForBox(false);
                co_return;
            }
            SetIsWaitingForBox(true);
        }
        // Queued at a busy box: nothing to do until the box takes a throw. Asked every frame all the same,
        // and when the ant is switched on.
        co_await engine::NextFrameWhen(
            [this] {
                auto* manager = _boxManager.get();
                return Enabled() && manager && (manager->IsAllowToLoadBox() || !_isWaitingForBox);
            },
            EnabledState(), _stage->ColumnClock(), BoxManager::LoadState(box));
    }
}

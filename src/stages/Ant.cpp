#include "stages/Ant.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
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

bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool sameBits(engine::Vec2 a, engine::Vec2 b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y); }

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
    const long long horizon = std::min(atMost, kWalkHorizon);
    // Mostly another ant of the column or another stage has already said fewer frames: it is enough to
    // know that this one walks that long. Only the walk that ends first follows its steps, and the queue
    // it may join is looked at only in the frames it could.
    const long long sure = surelyWalking(step, waiting);
    if (sure >= horizon) return horizon;
    const auto& path = walkAhead(step, horizon);
    const auto at = static_cast<std::size_t>(engine::Time::FrameCount() - _ahead.frame);
    for (long long frame = sure + 1; frame <= horizon; ++frame) {
        const std::size_t from = std::min(at + static_cast<std::size_t>(frame - 1), path.size() - 1);
        if (_walkingToEnd && queues(path[from])) return frame - 1;
        if (from + 1 == path.size()) return frame - 1;  // the step from the last place arrives
    }
    return horizon;
}

const std::vector<engine::Vec2>& Ant::walkAhead(float step, long long frames) const {
    auto& path = _ahead.path;
    const long long at = engine::Time::FrameCount() - _ahead.frame;
    // The same steps from the same bits go the same way: the walk is followed again only when the ant
    // has left the path, or the path ends short of the frames asked for.
    if (_ahead.frame >= 0 && at >= 0 && at < static_cast<long long>(path.size()) && sameBits(step, _ahead.step) &&
        sameBits(_walkTarget, _ahead.target) && sameBits(Position(), path[at]) &&
        (_ahead.arrives || static_cast<long long>(path.size()) - 1 - at >= frames))
        return path;
    _ahead.frame = engine::Time::FrameCount();
    _ahead.step = step;
    _ahead.target = _walkTarget;
    _ahead.arrives = false;
    path.assign(1, Position());
    // Twice the longest look, so that the asks of the frames that follow find their answers on it.
    while (static_cast<long long>(path.size()) <= 2 * kWalkHorizon) {
        engine::Vec2 next = path.back();
        if (!StepToward(next, _walkTarget, step)) {
            _ahead.arrives = true;
            break;
        }
        path.push_back(next);
    }
    return path;
}

long long Ant::surelyWalking(float step, const std::vector<engine::Ref<Ant>>& waiting) const {
    // The ant stops short of the box's queue no farther out than the room of every ant that waits.
    float queueRoom = 0;
    if (_walkingToEnd) {
        const auto queued = std::count_if(waiting.begin(), waiting.end(),
                                          [](const engine::Ref<Ant>& ref) { return ref.get() != nullptr; });
        if (queued > 0) queueRoom = GDAnts::Data().SizeAnt * kPlaceInQueue * static_cast<float>(queued);
    }
    return FramesSurelyWalking(step, queueRoom);
}

long long Ant::FramesSurelyWalking(float step, float stopsShort) const {
    const engine::Vec2 position = Position();
    const float way = (_walkTarget - position).Length();
    // Each step shortens the way by the step, give or take a rounding far below this margin, which is
    // counted against every step and once more for the way itself.
    const float margin = 1e-5f * (1.0f + std::max(std::abs(position.x), std::abs(position.y)) +
                                  std::max(std::abs(_walkTarget.x), std::abs(_walkTarget.y)) + step);
    const float stopsAt = std::max(step, stopsShort);
    const double frames =
        std::floor((static_cast<double>(way) - stopsAt - margin) / (static_cast<double>(step) + margin));
    return frames >= 1 ? static_cast<long long>(std::min(frames, static_cast<double>(kWalkHorizon))) : 0;
}

void Ant::PassWalkFrames(long long frames) {
    if (!_walking || !Enabled() || _isWaitingForBox) return;
    engine::Vec2 position = Position();
    const float step = FrameStep(engine::Time::DeltaTime());
    // The ant that ends the passed frames has its steps followed already, from the frame they start.
    const long long at = engine::Time::FrameCount() - frames - _ahead.frame;
    if (_ahead.frame >= 0 && at >= 0 && at + frames < static_cast<long long>(_ahead.path.size()) &&
        sameBits(step, _ahead.step) && sameBits(_walkTarget, _ahead.target) && sameBits(position, _ahead.path[at])) {
        SetPosition(_ahead.path[at + frames]);
        return;
    }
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

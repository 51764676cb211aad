#include "factory/ClawsMover.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "core/BoxInfoForFactory.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawPortal.h"
#include "factory/Box.h"
#include "factory/Factory.h"
#include "factory/FactoryServices.h"

namespace {

// How far below or above the screen a lifted box still works out its blur: much more than a box rises
// in a frame at any boost, so that a box coming into view shows the blur of its last step at once.
constexpr float kInViewMargin = 0.5f * engine::Canvas::kDesignHeight;

// How far a fast-forward looks ahead for the first arrival: each look works the lifted boxes' steps
// out, and a longer stretch is passed in several.
constexpr long long kFramesLookedAhead = 600;

bool sameBits(engine::Vec3 a, engine::Vec3 b) {
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y) &&
           std::bit_cast<std::uint32_t>(a.z) == std::bit_cast<std::uint32_t>(b.z);
}

}  // namespace

void ClawsMover::Awake() {
    auto* strip = _claws.get();
    if (!strip) return;
    _startPosY = strip->Transform().localPosition.y;
    if (auto* image = strip->GetComponent<engine::Image>(); image && image->Sprite())
        _heightMax = 0.8f * static_cast<float>(image->Sprite()->height);
    else
        _heightMax = 0.8f * strip->Transform().sizeDelta.y;
}

float ClawsMover::Speed() const {
    auto& balance = factory::GameBalance();
    return balance.GetSpeedOfLift(balance.GetLevelOfFactory()) * _xSpeed * factory::GameSpeed();
}

engine::Vec2 ClawsMover::PositionUp() const { return _posUp->Transform().Position().xy(); }

engine::Vec2 ClawsMover::canvasScale() const {
    return _rootCanvas ? _rootCanvas->Transform().LossyScale() : engine::Vec2{1, 1};
}

void ClawsMover::Update() {
    scroll(1);
    forgetDestroyedBoxes();
    _frameTick.Changed();
}

long long ClawsMover::FramesToPass() const {
    const long long refused = framesRefused();
    if (refused <= 0 || _rides.empty()) return refused;
    // Every ride rises by the same steps, and the steps keep the boxes' order (each is a sum and the
    // transforms' sums and scalings, each rounding the same way): of the rides bound for one top, the
    // highest arrives first, and only its steps are worked out. A long column keeps dozens of boxes on
    // a long way up.
    _highestRides.clear();
    for (const Ride* ride : _rides) {
        if (!risesAsWorkedOut(*ride)) return 0;
        if (std::isnan(ride->world.y)) continue;  // it never arrives
        const auto same = std::find_if(_highestRides.begin(), _highestRides.end(),
                                       [ride](const Ride* highest) { return highest->endY == ride->endY; });
        if (same == _highestRides.end()) {
            _highestRides.push_back(ride);
        } else if (ride->world.y > (*same)->world.y) {
            *same = ride;
        }
    }
    long long frames = kFramesLookedAhead;
    for (const Ride* ride : _highestRides) frames = framesToArrive(*ride, frames);
    return std::min(frames, refused);
}

long long ClawsMover::framesRefused() const {
    if (_refusedFrame != engine::Time::FrameCount() || _refused.empty()) return kEveryFrame;
    if (_frameStep.frame != engine::Time::FrameCount()) return 0;  // the lift did not move this frame
    const float step = liftStep();
    const auto& heights = liftedHeights();
    const float scale = canvasScale().x, speed = Speed();
    long long frames = kEveryFrame;
    for (const auto& ref : _refused) {
        const Box* box = ref.get();
        if (!box) continue;
        const RoomBand band = roomBand(*box, scale, speed);
        // The lowest lifted box in its way leaves it last, and lets the waiting one on. Rounding, far
        // below this margin, is counted against every step.
        float lowest = std::numeric_limits<float>::infinity();
        for (const float d : heights) {
            if (band.low <= d + band.half && d - band.half <= band.high) lowest = std::min(lowest, d);
        }
        if (std::isinf(lowest)) return 0;  // nothing in its way: it is let on next time it asks
        const float margin = 1e-5f * (1.0f + std::abs(band.low) + std::abs(band.high) + band.half + step);
        const double rises = std::floor((static_cast<double>(band.high) + band.half - lowest - margin) /
                                        (static_cast<double>(step) + margin));
        if (rises < 1) return 0;
        frames = std::min(frames, static_cast<long long>(std::min(rises, 1e15)));
    }
    return frames;
}

void ClawsMover::PassFrames(long long frames) {
    scroll(frames);
    for (long long frame = 0; frame < frames; ++frame) {
        // Frame by frame as the frame loop would: each box's update, then its rise in its turn.
        for (Ride* ride : _rides) {
            if (auto* box = ride->box.get()) box->PassFrameOnLift();
            rise(*ride);
        }
    }
    forgetDestroyedBoxes();
}

bool ClawsMover::risesAsWorkedOut(const Ride& ride) const {
    const Box* box = ride.box.get();
    // Only a box that rose this frame under the copied chain, untouched since, rises as worked out.
    if (!box || !ride.stepped || _frameStep.frame != engine::Time::FrameCount()) return false;
    const auto& t = box->transform();
    return _layerChain.Copies(t) && ride.chain == _layerChain.Version() && sameBits(t.localPosition, ride.local);
}

float ClawsMover::liftStep() const {
    return _frameStep.liftSpeed * _xSpeed * factory::GameSpeed() * _frameStep.scaleY * _frameStep.deltaTime;
}

long long ClawsMover::framesToArrive(const Ride& ride, long long limit) const {
    const float step = liftStep();
    const auto& ahead = ride.ahead;
    const auto worked = [&] {
        return static_cast<long long>(ahead.path.size()) - 1 - (engine::Time::FrameCount() - ahead.frame);
    };
    // The same steps from the same bits go the same way: only a ride that left the worked-out path, or
    // is about to run off its end, needs its steps worked out again.
    const long long at = engine::Time::FrameCount() - ahead.frame;
    const bool onPath = ahead.frame >= 0 && at >= 0 && at < static_cast<long long>(ahead.path.size()) &&
                        std::bit_cast<std::uint32_t>(step) == std::bit_cast<std::uint32_t>(ahead.step) &&
                        ahead.chain == _layerChain.Version() && sameBits(ahead.path[at], ride.world);
    if (!onPath || (!ahead.arrives && worked() < limit)) workOutAhead(ride, step);
    // Past the path's end the box has not arrived yet: fewer frames than it may pass, never more.
    return std::min(limit, worked());
}

void ClawsMover::workOutAhead(const Ride& ride, float step) const {
    auto& ahead = ride.ahead;
    ahead.frame = engine::Time::FrameCount();
    ahead.step = step;
    ahead.chain = _layerChain.Version();
    ahead.path.assign(1, ride.world);
    // Twice what one ask looks at, so that the asks of the frames that follow find their answer here.
    for (long long frames = 0; frames < 2 * kFramesLookedAhead; ++frames) {
        engine::Vec3 world = ahead.path.back();
        if (world.y >= ride.endY) break;
        world.y += step;
        ahead.path.push_back(_layerChain.WorldOf(_layerChain.LocalOf(world)));
    }
    ahead.arrives = ahead.path.back().y >= ride.endY;
}

void ClawsMover::scroll(long long frames) {
    const float speed = Speed();
    if (auto* strip = _claws.get(); strip && _heightMax > 0) {
        auto& position = strip->Transform().localPosition;
        const float step = speed * static_cast<float>(engine::Time::DeltaTime());
        for (long long frame = 0; frame < frames; ++frame) {
            const float travelled = position.y - _startPosY + step;
            position.y = travelled - std::floor(travelled / _heightMax) * _heightMax + _startPosY;
        }
    }
    factory::SetBlur(_clawBlur, factory::Clamp01((speed - _speedForMinBlur) / (_speedForMaxBlur - _speedForMinBlur)));
}

// The heights are those the routines left last frame, and nothing else moves a lifted box; only a box
// destroyed since then must stop meeting the boxes that slide over.
void ClawsMover::forgetDestroyedBoxes() {
    if (_liftedHeights.size() != _movingUpBoxes.size()) {
        refreshLiftedHeights();
        return;
    }
    for (std::size_t i = 0; i < _movingUpBoxes.size(); ++i) {
        if (!_movingUpBoxes[i]) _liftedHeights[i] = std::numeric_limits<float>::quiet_NaN();
    }
    _liftedHeightsFrame = engine::Time::FrameCount();
}

void ClawsMover::AddForce01(float k) {
    if (_xSpeed >= kMaxBoost * k) return;
    _xSpeed = (kMaxBoost - 1) * k + 1;
    StopRoutine("toDownSpeed");
    StartRoutine("toDownSpeed", toDownSpeed());
}

engine::Routine ClawsMover::toDownSpeed() {
    const float damping = (_xSpeed - 1) / kBoostFadeSeconds;
    while (_xSpeed > 1) {
        co_await engine::NextFrame();
        _xSpeed -= static_cast<float>(engine::Time::DeltaTime()) * damping;
    }
    _xSpeed = 1;
}

void ClawsMover::refreshLiftedHeights() const {
    _layerChain.Refresh(_boxLayer.get());
    _liftedHeights.clear();
    for (const auto& lifted : _movingUpBoxes) {
        const auto* box = lifted.get();
        _liftedHeights.push_back(box ? _layerChain.Position(box->transform()).y
                                     : std::numeric_limits<float>::quiet_NaN());
    }
    _liftedHeightsFrame = engine::Time::FrameCount();
}

const std::vector<float>& ClawsMover::liftedHeights() const {
    if (_liftedHeightsFrame != engine::Time::FrameCount()) refreshLiftedHeights();
    return _liftedHeights;
}

bool ClawsMover::IsAllowShiftRight(const Box& box) const {
    if (mayShiftRight(box)) return true;
    const long long frame = engine::Time::FrameCount();
    if (_refusedFrame != frame) {
        _refusedFrame = frame;
        _refused.clear();
    }
    if (box.RefusedOnLift() != frame) {
        box.RefusedOnLift() = frame;
        _refused.emplace_back(&box);
    }
    return false;
}

ClawsMover::RoomBand ClawsMover::roomBand(const Box& box, float c, float speed) const {
    const float g = box.BoxRect().Size().y * 0.5f * c * 1.02f;
    const float travel = box.TimeOfShiftRight() * speed * c;
    const float p = box.transform().Position().y;
    return {p - g - travel, p + g - travel, g};
}

bool ClawsMover::mayShiftRight(const Box& box) const {
    const RoomBand band = roomBand(box, canvasScale().x, Speed());
    const float low = band.low, high = band.high, g = band.half;
    const auto& heights = liftedHeights();  // a destroyed box's height is NaN, which meets nothing
    const auto meets = [&](float d) { return low <= d + g && d - g <= high; };
    // A waiting box asks every frame, and the lifted box that kept it waiting mostly still does: that
    // one is asked first, before a walk over the dozens a long column keeps on the lift.
    std::size_t& met = box.MetOnLift();
    if (met < heights.size() && meets(heights[met])) return false;
    const auto meeting = std::find_if(heights.begin(), heights.end(), meets);
    if (meeting == heights.end()) return true;
    met = static_cast<std::size_t>(meeting - heights.begin());
    return false;
}

void ClawsMover::ShowSlidingBox(Box& box) {
    if (auto* layer = _boxLayer.get()) {
        if (auto* portal = layer->GetComponent<engine::DrawPortal>()) portal->Add(box.gameObject());
    }
}

void ClawsMover::takeOnLift(Box& box) {
    auto* layer = _boxLayer.get();
    if (!layer) return;
    if (auto* portal = layer->GetComponent<engine::DrawPortal>()) portal->Remove(box.gameObject());
    // On the lift the box no longer scrolls with its stage, nor is it cut off at the column's edge.
    box.MoveUnder(*layer);
}

void ClawsMover::MoveUpBox(Box& box, int numberOfStage) { StartRoutine("toMoveUp", toMoveUp(&box, numberOfStage)); }

// The steps a lifted box takes in one frame, the same for every box. The factory's level changes only
// with a purchase, which a tap makes before the frame's routines run; the boost and the game speed may
// change between one box's turn and the next, so each box's routine reads those itself, as Speed does
// (the manager of the game speed stays the same through a frame: destruction waits for its end).
void ClawsMover::takeFrameStep() {
    _layerChain.Refresh(_boxLayer.get());
    auto& balance = factory::GameBalance();
    _frameStep = {engine::Time::FrameCount(), canvasScale().y, static_cast<float>(engine::Time::DeltaTime()),
                  balance.GetSpeedOfLift(balance.GetLevelOfFactory()), GameDirector::Instance()->TimeScaleManager()};
}

ClawsMover::Ride::Ride(ClawsMover& owner, engine::Ref<Box> lifted, float top, std::size_t at)
    : lift(owner), box(std::move(lifted)), endY(top), index(at) {
    lift._rides.push_back(this);
}

ClawsMover::Ride::~Ride() { std::erase(lift._rides, this); }

// The box rises one frame's step, unless it has arrived or is gone (false).
bool ClawsMover::rise(Ride& ride) {
    auto* lifted = ride.box.get();
    if (!lifted) return false;
    auto& t = lifted->transform();
    const FrameStep& step = frameStep();
    // Asked once for the three places below: a box under the copied chain is placed through the copy.
    const bool copied = _layerChain.Copies(t);
    if (!ride.stepped || ride.chain != _layerChain.Version() || !sameBits(t.localPosition, ride.local))
        ride.world = copied ? _layerChain.WorldOf(t.localPosition) : t.Position();
    if (ride.world.y >= ride.endY) return false;
    ride.world.y += step.liftSpeed * _xSpeed * step.GameSpeed() * step.scaleY * step.deltaTime;
    if (copied) {
        t.localPosition = _layerChain.LocalOf(ride.world);
        ride.world = _layerChain.WorldOf(t.localPosition);
    } else {
        t.SetPosition(ride.world);
        ride.world = t.Position();
    }
    ride.local = t.localPosition;
    ride.chain = _layerChain.Version();
    ride.stepped = true;
    if (ride.index >= _movingUpBoxes.size() || _movingUpBoxes[ride.index].get() != lifted) {
        const auto at = std::find(_movingUpBoxes.begin(), _movingUpBoxes.end(), ride.box);
        ride.index = static_cast<std::size_t>(at - _movingUpBoxes.begin());
    }
    if (ride.index < _liftedHeights.size()) _liftedHeights[ride.index] = ride.world.y;
    const float y = ride.world.y;
    lifted->RaisedOnLift(y > -kInViewMargin && y < engine::Canvas::kDesignHeight + kInViewMargin);
    return true;
}

engine::Routine ClawsMover::toMoveUp(engine::Ref<Box> box, int numberOfStage) {
    if (std::find(_movingUpBoxes.begin(), _movingUpBoxes.end(), box) != _movingUpBoxes.end()) co_return;
    _movingUpBoxes.push_back(box);
    if (auto* lifted = box.get()) takeOnLift(*lifted);
    refreshLiftedHeights();
    Ride ride{*this, box, PositionUp().y, _movingUpBoxes.size() - 1};
    // The first step in the frame the box is handed over, then one a frame in this routine's turn: the
    // world asks the wait's question once a frame in that turn without resuming the routine, which
    // for dozens of lifted boxes is most of what their steps would cost. Only an arrival resumes it.
    if (rise(ride)) co_await engine::NextFrameWhen([this, &ride] { return !rise(ride); }, _frameTick);
    if (!box.get()) {
        std::erase(_movingUpBoxes, box);
        refreshLiftedHeights();
        co_return;
    }
    box->gameObject().SetActive(false);
    std::erase(_movingUpBoxes, box);
    refreshLiftedHeights();
    auto& balance = factory::GameBalance();
    const int level = balance.GetCurrentLevelOfStage(numberOfStage);
    const double price = balance.GetValueOfSubject(numberOfStage, level) * balance.GetMultiplierForPrestigeSystem() *
                         balance.GetCapacityOfBox(numberOfStage, level);
    if (auto* factory = _factory.get()) factory->AddBox(BoxInfoForFactory(numberOfStage, price));
}

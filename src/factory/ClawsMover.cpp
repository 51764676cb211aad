#include "factory/ClawsMover.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/BoxInfoForFactory.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/ui/DrawPortal.h"
#include "factory/Box.h"
#include "factory/Factory.h"
#include "factory/FactoryServices.h"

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
}

long long ClawsMover::FramesToPass() const { return std::numeric_limits<long long>::max(); }

void ClawsMover::PassFrames(long long frames) {
    scroll(frames);
    forgetDestroyedBoxes();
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
    const float c = canvasScale().x;
    const float g = box.BoxRect().Size().y * 0.5f * c * 1.02f;
    const float travel = box.TimeOfShiftRight() * Speed() * c;
    const float p = box.transform().Position().y;
    const float low = p - g - travel, high = p + g - travel;
    const auto& heights = liftedHeights();  // a destroyed box's height is NaN, which meets nothing
    return std::none_of(heights.begin(), heights.end(), [&](float d) { return low <= d + g && d - g <= high; });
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

engine::Routine ClawsMover::toMoveUp(engine::Ref<Box> box, int numberOfStage) {
    if (std::find(_movingUpBoxes.begin(), _movingUpBoxes.end(), box) != _movingUpBoxes.end()) co_return;
    _movingUpBoxes.push_back(box);
    if (auto* lifted = box.get()) takeOnLift(*lifted);
    refreshLiftedHeights();
    const float endY = PositionUp().y;
    // Where the box stands in the list: it moves only when a box below it in the list leaves, so
    // looking it up every frame for every lifted box would make a long lift cost its length squared.
    std::size_t index = _movingUpBoxes.size() - 1;
    for (;;) {
        auto* lifted = box.get();
        if (!lifted) {
            std::erase(_movingUpBoxes, box);
            refreshLiftedHeights();
            co_return;
        }
        auto& t = lifted->transform();
        _layerChain.Refresh(_boxLayer.get());
        auto position = _layerChain.Position(t);
        if (position.y >= endY) break;
        position.y += Speed() * canvasScale().y * static_cast<float>(engine::Time::DeltaTime());
        _layerChain.SetPosition(t, position);
        if (index >= _movingUpBoxes.size() || _movingUpBoxes[index].get() != lifted) {
            const auto at = std::find(_movingUpBoxes.begin(), _movingUpBoxes.end(), box);
            index = static_cast<std::size_t>(at - _movingUpBoxes.begin());
        }
        if (index < _liftedHeights.size()) _liftedHeights[index] = _layerChain.Position(t).y;
        co_await engine::NextFrame();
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

#pragma once
// The drag area over the lift: the faster the player drags, the stronger the claws' boost. Full force
// is a drag of `_lengthScrollForMaxForceInHeightScreenK` screen heights per second.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/input/PointerHandlers.h"

class ClawsMover;

class SliderOfClaws : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler,
                      public engine::IDragHandler {
public:
    engine::Ref<ClawsMover> _claws;
    float _lengthScrollForMaxForceInHeightScreenK = 0.8f;

    void OnPointerDown(const engine::PointerEventData& event) override;
    void OnPointerUp(const engine::PointerEventData& event) override;
    void OnDrag(const engine::PointerEventData& event) override;

protected:
    void Awake() override;
    void Update() override;
    long long FramesToPass() const override;
    void PassFrames(long long frames) override;

private:
    int _lengthScrollForMaxForceInPixels = 0;
    float _dt = 0;  // seconds since the last drag event
    bool _touching = false;
};

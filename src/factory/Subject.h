#pragma once
// What an ant carries: one of the subject's alternative pictures, chosen at random for every trip, grown
// by the saved subject size and shrunk back to its natural size while it is thrown into the box.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Image.h"

class Subject : public engine::Component {
public:
    // Scene wiring; _preview and _root may be absent.
    std::vector<engine::Ref<engine::Image>> _variants;
    engine::Ref<engine::GameObject> _rt;
    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::Image> _preview;
    engine::Ref<engine::GameObject> _root;

    engine::Animation* Anim() const { return _anim.get(); }
    engine::GameObject* Rect() const { return _rt.get(); }

    void SetRandomVariant();
    // The neutral picture of the new-stage window instead of a variant.
    void SetPreview();
    // Shrinks to natural size over `time` seconds; only a subject grown above it has anything to shrink.
    void SetSmallSize(float time);
    void SetDefaultSize();

protected:
    void Awake() override;
    void OnDisable() override;
    // The shrink, one step a frame from the frame after it starts.
    void Update() override;
    // No one reads a subject's size: passed frames are shrunk all at once, by the same steps.
    long long FramesToPass() const override { return kEveryFrame; }
    void PassFrames(long long frames) override;

private:
    // Scales the root about its base, so the picture grows upward.
    void setScale(float k);
    // One frame of the shrink: the scale of the time shrunk so far, then the frame's time added; past
    // the shrink's time, the natural size and the end of it.
    void shrinkStep();
    void stopShrinking();

    bool _shrinking = false;
    long long _shrinkFrom = 0;  // the frame the shrink started in, which took its first step at once
    float _shrinkTime = 0;
    float _fromScale = 1;
    double _shrunk = 0;  // seconds
};

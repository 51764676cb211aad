#pragma once
// Blurs the box pushed into the truck by its speed: the faster the loading, the more of the trailing
// layers show. Layer 0 always shows; layer i of n fades in as the speed passes i / n of the way from
// the minimum to the maximum blur speed. Works only while the box's own animation plays.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Image.h"

class Factory;

class BoxMiniHorizontalBlur : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> _blur;
    float _speedForMinBlur = 1;
    float _speedForMaxBlur = 3;
    engine::Ref<Factory> _factory;

    // Alpha of layer i of n at blur amount t (0..1).
    static float LayerAlpha(int layer, int layers, float t);

protected:
    void Start() override;
    void Update() override;
    // The speed and the preference change only when something acts: frames without that blur alike.
    long long FramesToPass() const override;
    void PassFrames(long long frames) override;

private:
    engine::Ref<engine::Animation> _animation;
};

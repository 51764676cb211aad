/*
 * Turns the factory's loading speed into a blur amount from 0 to 1 and hands it to the factory
 * code that sets the layers. Any number of passed frames is made up for by a single Update, since
 * the result depends on present values and not on elapsed time.
 */
#include "windows/BoxMiniHorizontalBlur.h"

#include <algorithm>
#include <limits>

#include "engine/GameObject.h"
#include "factory/Factory.h"
#include "factory/FactoryServices.h"
#include "ui/LessMotion.h"

float BoxMiniHorizontalBlur::LayerAlpha(int layer, int layers, float t) {
    return factory::BlurLayerAlpha(static_cast<std::size_t>(layer), static_cast<std::size_t>(layers), t);
}

void BoxMiniHorizontalBlur::Start() { _animation = gameObject().GetComponent<engine::Animation>(); }

void BoxMiniHorizontalBlur::Update() {
    auto* animation = _animation.get();
    auto* factory = _factory.get();
    if (!animation || !factory || !animation->IsPlaying()) return;
    // Blur amount 0 leaves the box alone, without its trail.
    const float t = LessMotion::On() ? 0.0f
                                     : std::clamp((factory->GetXSpeedAnimationLoadingBoxes() - _speedForMinBlur) /
                                                      (_speedForMaxBlur - _speedForMinBlur),
                                                  0.0f, 1.0f);
    // With the default bounds 1 and 3, a speed of 2 gives t = 0.5; speeds up to 1 give 0, and from
    // 3 on give 1.
    factory::SetBlur(_blur, t);
}

long long BoxMiniHorizontalBlur::FramesToPass() const { return std::numeric_limits<long long>::max(); }

void BoxMiniHorizontalBlur::PassFrames(long long /*frames*/) { Update(); }

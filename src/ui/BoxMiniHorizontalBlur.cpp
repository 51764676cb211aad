/*
 * Fades in a stack of blur images as the box loading animation speeds up. Each frame in which the
 * animation plays, the speed is mapped to a strength from 0 to 1 and shared out over the layers.
 */
#include "ui/BoxMiniHorizontalBlur.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "factory/Factory.h"

// The layers appear one after another, each over its own slice of t, with layer 0 always opaque.
// With 4 layers and t = 0.6 the slice is 0.25: layer 1 is full, layer 2 gets 0.1 / 0.25 = 0.4 and
// layer 3 gets 0.
float BoxMiniHorizontalBlur::LayerAlpha(int layer, int layers, float t) {
    if (layer == 0) return 1;
    const float step = 1.0f / static_cast<float>(layers);
    return std::clamp((t - static_cast<float>(layer) * step) / step, 0.0f, 1.0f);
}

void BoxMiniHorizontalBlur::Start() { _animation = gameObject().GetComponent<engine::Animation>(); }

void BoxMiniHorizontalBlur::Update() {
    auto* animation = _animation.get();
    auto* factory = _factory.get();
    if (!animation || !factory || !animation->IsPlaying()) return;
    const float t = std::clamp((factory->GetXSpeedAnimationLoadingBoxes() - _speedForMinBlur) /
                                   (_speedForMaxBlur - _speedForMinBlur), 0.0f, 1.0f);
    const int layers = static_cast<int>(_blur.size());
    for (int i = 0; i < layers; ++i) {
        if (auto* image = _blur[i].get()) {
            auto color = image->Color();
            color.a = LayerAlpha(i, layers, t);
            image->SetColor(color);
        }
    }
}

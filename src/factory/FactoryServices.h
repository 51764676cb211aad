#pragma once
// The two things every moving part of the factory asks for: the balance and the game speed factor.
// A scene without a time-scale manager (a test building a few objects) runs at normal speed.
#include <cstddef>
#include <vector>

#include "balance/Balance.h"
#include "balance/TimeScaleManager.h"
#include "director/GameDirector.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"

namespace factory {

inline ::Balance& GameBalance() { return *GameDirector::Instance()->Balance(); }

inline float GameSpeed() { return TimeScaleManager::CurrentXSpeed(); }

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// Motion blur: t in [0, 1] fades the layers in one after another; the first layer is always opaque,
// layer i of n fades in as t passes i / n.
inline float BlurLayerAlpha(std::size_t layer, std::size_t layers, float t) {
    if (layer == 0) return 1;
    const float step = 1.0f / static_cast<float>(layers);
    return Clamp01((t - static_cast<float>(layer) * step) / step);
}

inline void SetBlur(const std::vector<engine::Ref<engine::Image>>& layers, float t) {
    for (std::size_t i = 0; i < layers.size(); ++i) {
        auto* layer = layers[i].get();
        if (!layer) continue;
        auto color = layer->Color();
        color.a = BlurLayerAlpha(i, layers.size(), t);
        layer->SetColor(color);
    }
}

}  // namespace factory

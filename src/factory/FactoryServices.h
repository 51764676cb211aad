#pragma once
// The two things every moving part of the factory asks for: the balance and the game speed factor.
// A scene without a time-scale manager (a test building a few objects) runs at normal speed.
#include <vector>

#include "core/Balance.h"
#include "core/GameDirector.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "stages/TimeScaleManager.h"

namespace factory {

inline ::Balance& GameBalance() { return *GameDirector::Instance()->Balance(); }

inline float GameSpeed() {
    auto* director = GameDirector::Instance();
    auto* timeScale = director ? director->TimeScaleManager() : nullptr;
    return timeScale ? timeScale->XSpeed() : 1.0f;
}

inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

}  // namespace factory

namespace factory {

// Motion blur: t in [0, 1] fades the layers in one after another; the first layer is always opaque.
inline void SetBlur(const std::vector<engine::Ref<engine::Image>>& layers, float t) {
    const float n = static_cast<float>(layers.size());
    for (std::size_t i = 0; i < layers.size(); ++i) {
        auto* layer = layers[i].get();
        if (!layer) continue;
        auto color = layer->Color();
        color.a = i == 0 ? 1.0f : Clamp01((t - static_cast<float>(i) / n) / (1.0f / n));
        layer->SetColor(color);
    }
}

}  // namespace factory

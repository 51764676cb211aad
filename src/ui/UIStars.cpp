/*
 * Restarts the effect by toggling its object, then, if it has a burst component, clears leftover
 * particles and emits a fixed number.
 */
#include "ui/UIStars.h"

#include "engine/ui/ParticleBurst.h"
#include "ui/LessMotion.h"

namespace {
constexpr int kStars = 14;
}

void ReplayStars(const engine::Ref<engine::GameObject>& stars) {
    auto* object = stars.get();
    if (!object || LessMotion::On()) return;
    object->SetActive(false);
    object->SetActive(true);
    if (auto* burst = object->GetComponent<engine::ParticleBurst>()) {
        burst->Clear();
        burst->Emit(kStars);
    }
}

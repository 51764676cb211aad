#include "ui/Clouds.h"

void Clouds::Awake() {
    auto* anim = Anim.get();
    if (!anim || !AnimClip) return;
    if (auto* state = anim->State(AnimClip->Name())) {
        state->SetSpeed(Speed);
        anim->Play(AnimClip->Name());
    }
}

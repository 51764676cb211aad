#include "ui/Clouds.h"

#include "ui/LessMotion.h"

void Clouds::Awake() {
    auto* anim = Anim.get();
    if (!anim || !AnimClip) return;
    if (auto* state = anim->State(AnimClip->Name())) {
        state->SetSpeed(Speed);
        anim->Play(AnimClip->Name());
    }
}

void Clouds::Update() {
    auto* anim = Anim.get();
    if (!anim || !AnimClip) return;
    if (auto* state = anim->State(AnimClip->Name())) state->SetSpeed(LessMotion::On() ? 0 : Speed);
}

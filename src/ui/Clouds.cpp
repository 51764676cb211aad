/*
 * Starts the clip, then sets the speed of its state; speed 0 under less motion freezes the clouds
 * in place, so switching back continues from there.
 */
#include "ui/Clouds.h"

#include "ui/LessMotion.h"

void Clouds::Awake() {
    auto* anim = Anim.get();
    if (!anim || !AnimClip) return;
    if (anim->State(AnimClip->Name())) anim->Play(AnimClip->Name());
    applyPreference();
    Listen(LessMotion::Changed(), [this] { applyPreference(); });
}

void Clouds::applyPreference() {
    auto* anim = Anim.get();
    if (!anim || !AnimClip) return;
    if (auto* state = anim->State(AnimClip->Name())) state->SetSpeed(LessMotion::On() ? 0 : Speed);
}

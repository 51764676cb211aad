/*
 * Cancels the parent's world rotation: with the parent at 30 degrees and _angle 0, the local
 * rotation becomes -30.
 */
#include "ui/DontRotated.h"

#include <limits>

#include "engine/GameObject.h"

void DontRotated::LateUpdate() {
    auto& rect = transform();
    const auto* parent = gameObject().Parent();
    const float parentRotation = parent ? parent->Transform().WorldRotation() : 0.0f;
    rect.localRotation = _angle - parentRotation;
}

// No limit on skipped frames, as PassFrames needs just one correction however many went by.
long long DontRotated::FramesToPass() const { return std::numeric_limits<long long>::max(); }

void DontRotated::PassFrames(long long /*frames*/) { LateUpdate(); }

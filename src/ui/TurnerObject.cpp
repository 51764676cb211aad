/*
 * Decides once, in Awake, whether the target stays, by looking for the current build mode in the
 * list; an empty list matches no mode and drops the target.
 */
#include "ui/TurnerObject.h"

#include <algorithm>

#include "engine/World.h"

void TurnerObject::Awake() {
    auto* target = _target.get();
    const bool keep = std::find(_modes.begin(), _modes.end(), MainConst::CurMode) != _modes.end();
    if (keep) {
        if (RemoveSelf) {
            if (target) target->SetParent(gameObject().Parent());
            engine::World::Destroy(&gameObject());
        }
        if (target) target->SetActive(true);
        return;
    }
    if (target) target->SetActive(false);
    if (RemoveSelf) engine::World::Destroy(&gameObject());
}

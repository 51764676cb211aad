/*
 * Combines the enabled groups on an object and its ancestors into one answer, and keeps a count,
 * shared by all groups, of those that forbid interaction. The count has to stay exact:
 * InteractableAt skips the walk up the tree while it is zero.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/Button.h"

namespace engine {
namespace {

template <typename Fn>
void forEachGroupAbove(const GameObject& object, Fn&& fn) {
    for (const GameObject* o = &object; o; o = o->Parent()) {
        o->ForEachComponentOfType<CanvasGroup>([&fn](const CanvasGroup& group) {
            if (group.Enabled()) fn(group);
        });
    }
}

}  // namespace

CanvasGroup::~CanvasGroup() {
    // A group destroyed while forbidding takes its share of the count with it.
    if (!_interactable) --s_forbidding;
}

void CanvasGroup::SetInteractable(bool interactable) {
    // Setting the same value again must not count twice.
    if (interactable == _interactable) return;
    _interactable = interactable;
    s_forbidding += interactable ? -1 : 1;
    // Only the step from 0 to 1 is announced; falling from 2 to 1 is ruled out by the second test.
    if (s_forbidding == 1 && !interactable) Button::GroupsForbidSomewhere();
}

void CanvasGroup::SetAlpha(float alpha) { _alpha = std::clamp(alpha, 0.0f, 1.0f); }

float CanvasGroup::AlphaOf(const GameObject& object) {
    float alpha = 1;
    forEachGroupAbove(object, [&](const CanvasGroup& g) { alpha *= g._alpha; });
    return alpha;
}

bool CanvasGroup::groupsAllowAt(const GameObject& object) {
    bool interactable = true;
    forEachGroupAbove(object, [&](const CanvasGroup& g) { interactable = interactable && g._interactable; });
    return interactable;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject& object) {
    bool blocks = true;
    forEachGroupAbove(object, [&](const CanvasGroup& g) { blocks = blocks && g._blocksRaycasts; });
    return blocks;
}

}  // namespace engine

// The scene-object helpers of Other; the number format lives in QuillonOther.cpp.
#include "core/QuillonOther.h"

#include "engine/GameObject.h"

namespace QuillonUtils {

engine::GameObject* Other::InstatiateWithSafeTransformInfo(const engine::GameObject& original) {
    engine::GameObject* clone = engine::GameObject::Instantiate(original, original.Parent());
    if (clone) CopyTransformInfo(original, *clone);
    return clone;
}

void Other::CopyTransformInfo(const engine::GameObject& from, engine::GameObject& to) {
    if (to.Parent() != from.Parent()) to.SetParent(from.Parent());
    const auto& source = from.Transform();
    auto& target = to.Transform();
    target.localPosition = source.localPosition;
    target.localRotation = source.localRotation;
    target.localScale = source.localScale;
}

void Other::DoForAll(engine::GameObject* node, const std::function<void(engine::GameObject&)>& action,
                     const std::function<bool(engine::GameObject&)>& condition) {
    if (!node || (condition && !condition(*node))) return;
    action(*node);
    // Index loop: the action may add children, which are then visited too.
    for (std::size_t i = 0; i < node->ChildCount(); ++i) DoForAll(node->Child(i), action, condition);
}

}  // namespace QuillonUtils

#pragma once
// Controls a whole subtree: its alpha multiplies into every graphic below (nested groups multiply),
// and it can make the subtree non-interactable or transparent to the pointer. A subtree at alpha 0 is
// not drawn.
#include "engine/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
public:
    CanvasGroup() = default;
    ~CanvasGroup() override;

    float Alpha() const { return _alpha; }
    void SetAlpha(float alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }

    // Over the object and its ancestors' enabled groups: the product of alphas, whether all allow
    // interaction, whether all let the subtree be hit.
    static float AlphaOf(const GameObject& object);
    // Costs nothing while no group anywhere forbids interaction, as every button asks each frame.
    static bool InteractableAt(const GameObject& object) { return s_forbidding == 0 || groupsAllowAt(object); }
    // Whether any group in existence forbids interaction (enabled or not, wherever it is).
    static bool AnyForbids() { return s_forbidding > 0; }
    static bool BlocksRaycastsAt(const GameObject& object);

private:
    static bool groupsAllowAt(const GameObject& object);
    float _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
    inline static int s_forbidding = 0;  // groups in existence that forbid interaction
};

}  // namespace engine

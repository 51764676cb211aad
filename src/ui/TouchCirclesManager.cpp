/*
 * Builds a fixed pool of circles in Awake and lends out the first inactive one on a ShowCircle
 * call, with a routine that gives it back by deactivating it. The active flag is the only record
 * of whether a circle is free. Other code reaches the pool through the scene-scoped reference that
 * Awake sets.
 */
#include "ui/TouchCirclesManager.h"

#include "engine/Static.h"

namespace {
engine::Ref<TouchCirclesManager>& instance() {
    static engine::Static<engine::Ref<TouchCirclesManager>> manager(engine::StaticScope::Scene, "TouchCirclesManager");
    return *manager;
}
}  // namespace

TouchCirclesManager* TouchCirclesManager::Instance() { return instance().get(); }

void TouchCirclesManager::Awake() {
    instance() = this;
    auto* pref = _prefCircle.get();
    if (!pref) return;
    engine::GameObject& original = pref->gameObject();
    // Hidden before copying: no copy is switched off below, and ShowCircle takes only inactive
    // circles as free.
    original.SetActive(false);
    for (int i = 0; i < kCircles; ++i) {
        if (auto* copy = engine::GameObject::Instantiate(original, original.Parent())) _circles.emplace_back(copy);
    }
}

void TouchCirclesManager::OnDestroy() {
    // Another manager may have taken the slot in its own Awake; it must not be cleared then.
    if (instance().get() == this) instance() = nullptr;
}

void TouchCirclesManager::ShowCircle(engine::Vec2 worldPosition) {
    for (const auto& ref : _circles) {
        auto* circle = ref.get();
        if (!circle || circle->ActiveSelf()) continue;
        circle->Transform().SetPosition({worldPosition.x, worldPosition.y, 0});
        circle->SetActive(true);
        // A reused ripple keeps the state it ended in: it would stand faded out unless played again.
        if (auto* ripple = circle->GetComponent<engine::Animator>(); ripple && !ripple->CurrentStateName().empty())
            ripple->Play(ripple->CurrentStateName());
        StartRoutine(toHideCircle(ref));
        return;
    }
}

engine::Routine TouchCirclesManager::toHideCircle(engine::Ref<engine::GameObject> circle) {
    co_await engine::WaitForSeconds(kSecondsShown);
    if (auto* shown = circle.get()) shown->SetActive(false);
}

/*
 * Shares a single Auto among all slots: the slots limit how often it may leave, while its own
 * state tells whether it is back. RequestAuto starts a routine that polls both and remembers the
 * chosen slot in _currentAutoTimer, which ReleaseCurrentAuto later blocks.
 */
#include "factory/AutoManager.h"

#include "core/GDAnts.h"
#include "engine/GameObject.h"
#include "factory/Auto.h"
#include "factory/AutoTimer.h"
#include "factory/FactoryServices.h"

void AutoManager::Awake() {
    UpdateGameLevel();
    Listen(GDAnts::Data().GameInfo.OnUpdateData, [this] { UpdateGameLevel(); });
}

bool AutoManager::IsLoadingAuto() const { return _auto && _auto->State() == StateAuto::Loading; }

void AutoManager::UpdateGameLevel() {
    auto& slotTemplate = _prefAutoTimer->gameObject();
    slotTemplate.SetActive(false);
    const int trucks = factory::GameBalance().GetNumberOfTrucks();
    while (static_cast<int>(_autoTimers.size()) < trucks) {
        auto* copy = engine::GameObject::Instantiate(slotTemplate, slotTemplate.Parent());
        copy->SetActive(true);
        auto& t = copy->Transform();
        // The list's size before the copy is added serves as its index: with slots 100 wide, the
        // first stays at the template's x and the third stands 200 to its left.
        t.localPosition.x -= t.Size().x * static_cast<float>(_autoTimers.size());
        _autoTimers.emplace_back(copy->GetComponent<AutoTimer>());
    }
}

void AutoManager::RequestAuto() {
    UpdateGameLevel();
    // A new request replaces one still polling, so two routines never compete for the truck.
    StopRoutine("toRunAuto");
    StartRoutine("toRunAuto", toRunAuto());
}

engine::Routine AutoManager::toRunAuto() {
    for (;;) {
        for (const auto& ref : _autoTimers) {
            auto* slot = ref.get();
            // The chosen slot stays enabled during the visit; it is the truck's state that
            // prevents a second dispatch until it is back.
            if (slot && slot->IsEnabled() && _auto->State() == StateAuto::Ready) {
                _currentAutoTimer = slot;
                _auto->GoToFactory();
                co_return;
            }
        }
        co_await engine::WaitForSeconds(kDispatchPollSeconds);
    }
}

void AutoManager::ReleaseCurrentAuto() {
    if (!_auto) return;
    if (auto* slot = _currentAutoTimer.get()) slot->RunTimer();
    _auto->GoAway();
}

void AutoManager::AddBox() {
    if (auto* truck = _auto.get()) truck->AddBox();
}

#pragma once
// Truck dispatch: one slot per truck the player owns; the truck is sent whenever it is back and a slot
// is free, on behalf of the first free slot, whose wait starts when the truck leaves the factory.
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"

class Auto;
class AutoTimer;
class Factory;

class AutoManager : public engine::Component {
public:
    static constexpr double kDispatchPollSeconds = 0.05;

    // Scene wiring.
    engine::Ref<Auto> _auto;
    engine::Ref<Factory> _factory;
    engine::Ref<AutoTimer> _prefAutoTimer;  // template slot, hidden

    bool IsLoadingAuto() const;
    // Adds slots up to the number of trucks at the factory level; slots are never removed.
    void UpdateGameLevel();
    // Sends the truck as soon as it is back and a slot is free.
    void RequestAuto();
    // The visit's last push has finished: the slot starts its wait and the truck drives away.
    void ReleaseCurrentAuto();
    void AddBox();

    const std::vector<engine::Ref<AutoTimer>>& AutoTimers() const { return _autoTimers; }

protected:
    void Awake() override;

private:
    engine::Routine toRunAuto();

    std::vector<engine::Ref<AutoTimer>> _autoTimers;
    engine::Ref<AutoTimer> _currentAutoTimer;
};

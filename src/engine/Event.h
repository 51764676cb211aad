#pragma once
// Multicast event: handlers run in subscription order. A handler may subscribe, unsubscribe or raise
// another event while it runs; handlers added during an invocation first run at the next invocation,
// handlers removed during it do not run again.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using SubscriptionId = std::uint64_t;

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    SubscriptionId Subscribe(Handler handler) {
        auto slot = std::make_shared<Slot>(Slot{++_nextId, std::move(handler), true});
        _slots.push_back(slot);
        return slot->id;
    }
    Event& operator+=(Handler handler) {
        Subscribe(std::move(handler));
        return *this;
    }

    void Unsubscribe(SubscriptionId id) {
        for (auto it = _slots.begin(); it != _slots.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->alive = false;
                _slots.erase(it);
                return;
            }
        }
    }

    // Drops every subscriber (the game's "set the event to empty").
    void Clear() {
        for (auto& slot : _slots) slot->alive = false;
        _slots.clear();
    }

    void Invoke(Args... args) const {
        const auto snapshot = _slots;  // shared handles keep removed slots valid while they finish
        for (const auto& slot : snapshot) {
            if (slot->alive) slot->handler(args...);
        }
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

    std::size_t Count() const { return _slots.size(); }
    bool Empty() const { return _slots.empty(); }

private:
    struct Slot {
        SubscriptionId id;
        Handler handler;
        bool alive;
    };
    std::vector<std::shared_ptr<Slot>> _slots;
    SubscriptionId _nextId = 0;
};

}  // namespace engine

#pragma once
// Multicast event: handlers run in subscription order. A handler may subscribe, unsubscribe or raise
// another event while it runs, or destroy the event; handlers added during an invocation first run at
// the next invocation, handlers removed during it do not run again. An invocation walks the handler
// list in place: removals during it leave a gap that is closed when the outermost invocation ends.
//
// Subscribing is bound to the subscriber's life:
//   - a component calls Listen(event, fn) (Component.h); the handler goes with the component;
//   - any other object keeps the Subscription that event.Listen(fn) returns; destroying or resetting the
//     handle unsubscribes.
// Subscribe / += with a plain id remain for handlers that live as long as the event itself (a button's
// click wired to its own window), and for tests.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using SubscriptionId = std::uint64_t;

namespace detail {
// The part of an event that a Subscription handle reaches; outlives the event while an invocation or a
// handle still needs it.
class EventCoreBase {
public:
    virtual ~EventCoreBase() = default;
    virtual void Remove(SubscriptionId id) = 0;
};
}  // namespace detail

// Owns one subscription: unsubscribes when destroyed or reset. Move-only; harmless after the event is gone.
class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventCoreBase> core, SubscriptionId id) : _core(std::move(core)), _id(id) {}
    Subscription(Subscription&& other) noexcept : _core(std::move(other._core)), _id(other._id) { other._id = 0; }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _core = std::move(other._core);
            _id = other._id;
            other._id = 0;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto core = _core.lock()) core->Remove(_id);
        _core.reset();
        _id = 0;
    }
    // False once reset, or once the event it came from is destroyed.
    bool Active() const { return _id != 0 && !_core.expired(); }

private:
    std::weak_ptr<detail::EventCoreBase> _core;
    SubscriptionId _id = 0;
};

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    // Subscribers belong to one event object: a copy starts without them, and copy-assigning keeps the
    // target's own subscribers (a copied record must not call the original's listeners). A move hands
    // them on with their handles, as the moved event is the same one in a new place; the moved-from
    // event is left empty, and a move-assigned target's own subscribers are dropped.
    Event(const Event&) {}
    Event& operator=(const Event&) { return *this; }
    Event(Event&& other) noexcept : _core(std::move(other._core)) {}
    Event& operator=(Event&& other) noexcept {
        if (this != &other) {
            Clear();
            _core = std::move(other._core);
        }
        return *this;
    }
    ~Event() {
        if (_core) _core->DropAll();
    }

    // The handle ends the subscription when it goes.
    Subscription Listen(Handler handler) {
        const SubscriptionId id = Subscribe(std::move(handler));
        return Subscription(std::weak_ptr<detail::EventCoreBase>(_core), id);
    }

    // Low level: the caller unsubscribes by id (or never, when the handler lives as long as the event).
    SubscriptionId Subscribe(Handler handler) {
        if (!_core) _core = std::make_shared<Core>();
        const SubscriptionId id = ++_core->nextId;
        _core->slots.push_back(std::make_unique<Slot>(Slot{id, std::move(handler), true}));
        ++_core->live;
        return id;
    }
    Event& operator+=(Handler handler) {
        Subscribe(std::move(handler));
        return *this;
    }

    void Unsubscribe(SubscriptionId id) {
        if (_core) _core->Remove(id);
    }

    // Drops every subscriber (the game's "set the event to empty").
    void Clear() {
        if (_core) _core->DropAll();
    }

    void Invoke(Args... args) const {
        if (!_core) return;
        // Holding the core keeps the slots valid if a handler destroys this event.
        const std::shared_ptr<Core> core = _core;
        const InvokeScope scope(*core);
        const std::size_t count = core->slots.size();  // handlers added now wait for the next invocation
        for (std::size_t i = 0; i < count; ++i) {
            Slot* slot = core->slots[i].get();  // the slot itself never moves while it runs
            if (slot->alive) slot->handler(args...);
        }
    }
    void operator()(Args... args) const { Invoke(std::forward<Args>(args)...); }

    std::size_t Count() const { return _core ? _core->live : 0; }
    bool Empty() const { return Count() == 0; }

private:
    struct Slot {
        SubscriptionId id;
        Handler handler;
        bool alive;
    };
    struct Core final : detail::EventCoreBase {
        std::vector<std::unique_ptr<Slot>> slots;
        SubscriptionId nextId = 0;
        std::size_t live = 0;
        int depth = 0;      // invocations running
        bool gaps = false;  // removed slots wait for the outermost invocation to end

        void Remove(SubscriptionId id) override {
            for (std::size_t i = 0; i < slots.size(); ++i) {
                if (slots[i]->id != id || !slots[i]->alive) continue;
                slots[i]->alive = false;
                --live;
                if (depth == 0) {
                    slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(i));
                } else {
                    gaps = true;
                }
                return;
            }
        }
        void DropAll() {
            for (auto& slot : slots) slot->alive = false;
            live = 0;
            if (depth == 0) {
                slots.clear();
            } else {
                gaps = true;
            }
        }
        void Compact() {
            std::erase_if(slots, [](const auto& slot) { return !slot->alive; });
            gaps = false;
        }
    };
    struct InvokeScope {
        explicit InvokeScope(Core& owner) : core(owner) { ++core.depth; }
        ~InvokeScope() {
            if (--core.depth == 0 && core.gaps) core.Compact();
        }
        InvokeScope(const InvokeScope&) = delete;
        InvokeScope& operator=(const InvokeScope&) = delete;
        Core& core;
    };

    std::shared_ptr<Core> _core;  // made by the first subscription
};

}  // namespace engine

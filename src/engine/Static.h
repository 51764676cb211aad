#pragma once
// A process-wide value that registers with the statics registry (engine/Statics.h) when first
// constructed and unregisters when it is destroyed; a reset puts back a value made from the same
// arguments. A static declares itself in its accessor:
//   State& state() {
//       static engine::Static<State> s(engine::StaticScope::World, "Time");
//       return *s;
//   }
// This header is all such a file needs, so that a change to the registry rebuilds only what resets or
// lists the statics.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// The widest event that must clear a static (see engine/Statics.h).
enum class StaticScope { Scene, World, Process };

namespace statics {
// The registry's two calls a Static makes: Statics::Register and Statics::Unregister.
std::uint64_t Register(StaticScope scope, std::string name, std::function<void()> reset);
void Unregister(std::uint64_t id);
}  // namespace statics

template <typename T>
class Static {
public:
    template <typename... Initial>
    explicit Static(StaticScope scope, std::string name, Initial... initial)
        : _value(initial...),
          _registration(statics::Register(scope, std::move(name), [this, initial...] { _value = T(initial...); })) {}
    ~Static() { statics::Unregister(_registration); }
    Static(const Static&) = delete;
    Static& operator=(const Static&) = delete;

    T& operator*() { return _value; }
    T* operator->() { return &_value; }

private:
    T _value;
    std::uint64_t _registration;
};

}  // namespace engine

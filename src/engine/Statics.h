#pragma once
// Process-wide state in one place. Every static of the engine and of the game registers, on first use,
// how it goes back to its starting value and the widest event that must clear it:
//   Scene   — points into the loaded scene (a found instance): cleared at every scene load and by World::Reset;
//   World   — the frame loop's own state (time, input, the scene list): cleared by World::Reset;
//   Process — set up once per run (device, data folder, settings, the saved game, the SDKs): cleared only
//             by Statics::ResetProcess, which test fixtures call so that each test starts as a fresh process.
// Counters that follow living objects (canvas groups that forbid input) and version stamps that must
// never repeat (the hierarchy version) are not statics in this sense and stay out. Log listeners belong
// to their handles.
//
// A static declares itself in its accessor:
//   State& state() {
//       static engine::Static<State> s(engine::StaticScope::World, "Time");
//       return *s;
//   }
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class StaticScope { Scene, World, Process };

class Statics {
public:
    // The returned id ends the registration: whatever registers must unregister before it dies, so
    // that no later reset reaches it.
    static std::uint64_t Register(StaticScope scope, std::string name, std::function<void()> reset);
    static void Unregister(std::uint64_t id);
    // Runs the resets of this scope and every narrower one, the most recently registered first.
    static void Reset(StaticScope scope);
    // World::Reset (which destroys every object first), then every Process reset.
    static void ResetProcess();
    // What is registered, in registration order, as "Scope:name".
    static std::vector<std::string> Names();
};

// A process-wide value that registers with Statics when first constructed and unregisters when it is
// destroyed; a reset puts back a value made from the same arguments.
template <typename T>
class Static {
public:
    template <typename... Initial>
    explicit Static(StaticScope scope, std::string name, Initial... initial)
        : _value(initial...),
          _registration(Statics::Register(scope, std::move(name), [this, initial...] { _value = T(initial...); })) {}
    ~Static() { Statics::Unregister(_registration); }
    Static(const Static&) = delete;
    Static& operator=(const Static&) = delete;

    T& operator*() { return _value; }
    T* operator->() { return &_value; }

private:
    T _value;
    std::uint64_t _registration;
};

}  // namespace engine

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
// A static declares itself in its accessor with engine::Static (engine/Static.h, which is all such a
// file needs; this header is for what resets statics or lists them).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Static.h"

namespace engine {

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

}  // namespace engine

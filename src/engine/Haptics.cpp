/*
 * Counts vibration pulses and cancels in world-scoped state, and forwards both to the output a
 * backend has set; with no output, the recording still goes on.
 */
#include "engine/Haptics.h"

#include <algorithm>

#include "engine/Static.h"
#include "engine/Time.h"

namespace engine {
namespace {

struct State {
    long long pulses = 0, cancels = 0;
    std::vector<HapticPulse> recent;
};

State& state() {
    static Static<State> s(StaticScope::World, "Haptics");
    return *s;
}

// The backend's, for the life of its window: not reset with the world, only with the process.
Haptics::Output& output() {
    static Static<Haptics::Output> o(StaticScope::Process, "Haptics output");
    return *o;
}

}  // namespace

void Haptics::Pulse(float strength, double seconds) {
    // A strength of 1.5 becomes 1 and a negative duration 0, before recording and output alike.
    const HapticPulse pulse{std::clamp(strength, 0.0f, 1.0f), std::max(0.0, seconds), Time::FrameCount()};
    State& s = state();
    ++s.pulses;
    // The oldest goes first, so the 65th pulse pushes out the first while PulseCount() still
    // reaches 65.
    if (s.recent.size() >= kRecorded) s.recent.erase(s.recent.begin());
    s.recent.push_back(pulse);
    if (output().pulse) output().pulse(pulse);
}

void Haptics::Cancel() {
    ++state().cancels;
    if (output().cancel) output().cancel();
}

long long Haptics::PulseCount() { return state().pulses; }
long long Haptics::CancelCount() { return state().cancels; }
const std::vector<HapticPulse>& Haptics::Recent() { return state().recent; }

void Haptics::SetOutput(Output o) { output() = std::move(o); }

}  // namespace engine

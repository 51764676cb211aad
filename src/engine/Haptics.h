#pragma once
// The device's vibration, as the backends have it. The platform's haptic stand-ins start pulses here;
// the window backend rumbles a connected game controller, and every pulse is recorded as well, so a
// headless run (and a test) can see what the player would have felt.
#include <functional>
#include <vector>

namespace engine {

struct HapticPulse {
    float strength = 0;   // 0 to 1
    double seconds = 0;   // how long it lasts
    long long frame = 0;  // the frame it started in
};

class Haptics {
public:
    static constexpr std::size_t kRecorded = 64;  // the most recent pulses kept

    static void Pulse(float strength, double seconds);
    // Stops a pulse that is still running.
    static void Cancel();

    // Every pulse since the start (or the last reset): their number and the most recent of them.
    static long long PulseCount();
    static long long CancelCount();
    static const std::vector<HapticPulse>& Recent();

    // Set by a backend that has real vibration to give; none (the default) only records.
    struct Output {
        std::function<void(const HapticPulse&)> pulse;
        std::function<void()> cancel;
    };
    static void SetOutput(Output output);
};

}  // namespace engine

#pragma once
// Stand-in for the Android vibrator bridge. On an Android device the first call takes the vibrator
// service (logged once); the vibrations then go to the engine's haptics. Off Android there is no
// bridge: every call does nothing and HasVibrator answers false.
#include <vector>

class VibrationForAndroid {
public:
    static void Vibrate();  // the platform's default length
    static void Vibrate(long milliseconds);
    // pattern: off and on lengths in milliseconds, starting with off; repeat: the index to loop from,
    // or -1 to play it once. A looping pattern runs until Cancel (it is recorded once).
    static void Vibrate(const std::vector<long>& pattern, int repeat);
    static void Cancel();
    static bool HasVibrator();

    static constexpr long kDefaultMilliseconds = 400;

private:
    static bool bridge();
};

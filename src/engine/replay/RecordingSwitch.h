#pragma once
// The testers' switch for session recordings: the program says what starting and stopping a recording
// do, and the developer menu calls them. Without the program's handlers there is no switch.
#include <functional>

namespace engine {

class RecordingSwitch {
public:
    struct Handlers {
        std::function<bool()> isRecording;
        std::function<void()> start;
        std::function<void()> stop;
    };
    static void Set(Handlers handlers);
    static bool Available();
    static bool IsRecording();
    static void Start();
    static void Stop();
};

}  // namespace engine

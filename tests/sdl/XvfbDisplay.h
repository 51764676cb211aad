#pragma once
// A private virtual X display for the window tests, so they run the same with or without a desktop.
#include <string>
#include <sys/types.h>

namespace engine::test {

class XvfbDisplay {
public:
    static bool Installed();

    XvfbDisplay() = default;
    ~XvfbDisplay() { Stop(); }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    // Starts Xvfb on a free display number and points DISPLAY at it; false when it does not come up.
    bool Start();
    // Stops the server and gives DISPLAY back its old value.
    void Stop();

private:
    pid_t _pid = -1;
    bool _hadDisplay = false;
    std::string _previousDisplay;
};

}  // namespace engine::test

#pragma once
// The window backend's vibration: each haptic pulse rumbles the game controllers attached to the
// machine (none attached: the pulse is only recorded). Controllers plugged in or out while the game
// runs are followed.
#include <vector>

struct _SDL_GameController;
union SDL_Event;

namespace engine {

class ControllerRumble {
public:
    ControllerRumble();
    ~ControllerRumble();
    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;

    void Handle(const SDL_Event& event);
    std::size_t Attached() const { return _controllers.size(); }

private:
    void open(int deviceIndex);
    bool _started = false;
    std::vector<_SDL_GameController*> _controllers;
};

}  // namespace engine

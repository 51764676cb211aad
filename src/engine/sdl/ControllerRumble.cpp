/*
 * Sends haptic pulses to the open game controllers and keeps the list of them current. The
 * constructor opens those already attached and installs the output callbacks, and Handle must be
 * given SDL's events to follow later changes. If SDL's controller subsystem does not start, the
 * object stays idle.
 */
#include "engine/sdl/ControllerRumble.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/Haptics.h"
#include "engine/Log.h"

namespace engine {

ControllerRumble::ControllerRumble() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Info(std::string("SdlBackend>> no game controllers: ") + SDL_GetError());
        return;
    }
    _started = true;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) open(i);
    Haptics::SetOutput({[this](const HapticPulse& pulse) {
                            // SDL takes 16-bit levels and milliseconds: strength 0.5 for 0.25
                            // seconds gives 32767 for 250 ms on both motors.
                            const auto level = static_cast<Uint16>(pulse.strength * 0xFFFF);
                            const auto ms = static_cast<Uint32>(pulse.seconds * 1000);
                            for (auto* controller : _controllers)
                                SDL_GameControllerRumble(controller, level, level, ms);
                        },
                        [this] {
                            for (auto* controller : _controllers) SDL_GameControllerRumble(controller, 0, 0, 0);
                        }});
}

ControllerRumble::~ControllerRumble() {
    if (!_started) return;
    // The callbacks hold this, so they are replaced before the controllers are closed and the
    // object goes away.
    Haptics::SetOutput({});
    for (auto* controller : _controllers) SDL_GameControllerClose(controller);
    _controllers.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void ControllerRumble::open(int deviceIndex) {
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller || std::find(_controllers.begin(), _controllers.end(), controller) != _controllers.end()) return;
    _controllers.push_back(controller);
}

void ControllerRumble::Handle(const SDL_Event& e) {
    if (!_started) return;
    // In an added event, which is a device index, as open() needs; in a removed event it is an
    // instance id, hence the search by id below.
    if (e.type == SDL_CONTROLLERDEVICEADDED) open(e.cdevice.which);
    if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
        auto gone = std::find_if(_controllers.begin(), _controllers.end(), [&](SDL_GameController* c) {
            return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c)) == e.cdevice.which;
        });
        if (gone != _controllers.end()) {
            SDL_GameControllerClose(*gone);
            _controllers.erase(gone);
        }
    }
}

}  // namespace engine

#include "engine/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <string>

#include "engine/Log.h"
#include "engine/video/AudioOutput.h"

namespace engine {
namespace {

void fill(void* /*user*/, Uint8* stream, int bytes) {
    AudioOutput::Mix(reinterpret_cast<float*>(stream),
                     static_cast<std::size_t>(bytes) / (sizeof(float) * AudioOutput::kChannels));
}

}  // namespace

SdlAudioDevice::SdlAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("SdlBackend>> no sound: ") + SDL_GetError());
        return;
    }
    _started = true;
    SDL_AudioSpec wanted{};
    wanted.freq = AudioOutput::kSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = AudioOutput::kChannels;
    wanted.samples = 1024;
    wanted.callback = fill;
    // No changes allowed: SDL converts, so the mix is always in AudioOutput's one format.
    _device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (_device == 0) {
        // SDL's audio stays started until the window closes: stopping it waits for its device watcher
        // to wake (up to a tenth of a second), which would hitch the frame that played the sound.
        Log::Info(std::string("SdlBackend>> no sound: ") + SDL_GetError());
        return;
    }
    AudioOutput::SetDeviceOpen(true);
    SDL_PauseAudioDevice(_device, 0);
}

SdlAudioDevice::~SdlAudioDevice() {
    if (_device != 0) {
        AudioOutput::SetDeviceOpen(false);
        SDL_CloseAudioDevice(_device);
    }
    if (_started) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace engine

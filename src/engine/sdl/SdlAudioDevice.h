#pragma once
// The window's audio device: opened with the window, it plays AudioOutput's mix from SDL's audio thread.
// A machine without sound (no device, a virtual display) only logs a line: the game plays no sound of
// its own, so a creative's sound is all that goes missing.
namespace engine {

class SdlAudioDevice {
public:
    SdlAudioDevice();
    ~SdlAudioDevice();
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool IsOpen() const { return _device != 0; }

private:
    unsigned _device = 0;
};

}  // namespace engine

#pragma once
// The window's audio device: opened when the first sound plays (AudioOutput's opener), it plays
// AudioOutput's mix from SDL's audio thread. A machine without sound (no device, a virtual display) only
// logs a line: the game plays no sound of its own, so a creative's sound is all that goes missing.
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
    bool _started = false;  // SDL's audio, kept until the end even without a device (see the constructor)
};

}  // namespace engine

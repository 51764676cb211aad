#pragma once
// Plays the sound a video player routes to it. Its sound reaches the audio device only while it plays
// and a device is open (the window backend's); headless runs count it and drop it.
#include <memory>
#include <vector>

#include "engine/Component.h"
#include "engine/video/AudioOutput.h"

namespace engine {

class AudioSource : public Component {
public:
    void Play();
    // Silences the source and drops what it has queued.
    void Stop();
    bool IsPlaying() const { return _playing; }
    // Drops the sound queued for the device and not yet played.
    void Clear();

    // Interleaved stereo samples at AudioOutput::kSampleRate, from the player.
    void Queue(const std::vector<float>& samples);
    // The frames of sound that reached the source while it played: what a device would have played.
    long long FramesPlayed() const { return _framesPlayed; }

protected:
    void OnDisable() override { Stop(); }
    void OnDestroy() override { _stream.reset(); }

private:
    std::shared_ptr<AudioOutput::Stream> _stream;
    bool _playing = false;
    long long _framesPlayed = 0;
};

}  // namespace engine

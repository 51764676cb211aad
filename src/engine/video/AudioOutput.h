#pragma once
// The sound the game's audio sources queue, mixed for the one audio device. The window backend opens the
// device when a sound first plays and pulls the mix from its own thread; headless runs open none, so
// sources decode their sound and drop it. One format everywhere: interleaved stereo floats at kSampleRate.
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/video/VideoCodec.h"

namespace engine {

class AudioOutput {
public:
    static constexpr int kSampleRate = VideoCodec::kSoundRate;
    static constexpr int kChannels = VideoCodec::kSoundChannels;
    // A stream holds at most this many frames: a source that runs ahead of the device (a game clock
    // faster than real time) loses its oldest sound rather than growing without end.
    static constexpr std::size_t kMaxQueuedFrames = kSampleRate * 2;

    // One source's queued sound.
    struct Stream;

    // The device side: whether a device takes the mix, and the mix of every stream for `frames` frames
    // (silence where nothing is queued). Mix may be called from any thread.
    static void SetDeviceOpen(bool open);
    static bool IsDeviceOpen();
    static void Mix(float* out, std::size_t frames);
    // How the device gets opened: asked once, on the main thread, when a source first has sound to play
    // and no device is open. Opening it at the window's start would hold up the first frame (a machine
    // without sound takes a tenth of a second to give up on it), and most sessions play no sound.
    // An empty opener (headless, a closed window) asks for nothing.
    static void SetDeviceOpener(std::function<void()> opener);
    static void OpenDevice();

    // The source side. A stream is mixed for as long as its owner holds it.
    static std::shared_ptr<Stream> NewStream();
    static void Queue(Stream& stream, const std::vector<float>& samples);
    static void Clear(Stream& stream);
};

}  // namespace engine

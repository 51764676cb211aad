/*
 * Collects samples in per-source queues and sums them into the device's buffer. The mixer holds
 * weak pointers, so a stream leaves the mix once its owner lets go. NewStream, Queue, Clear and
 * Mix share one lock; the device flag is atomic and read without it.
 */
#include "engine/video/AudioOutput.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <utility>

namespace engine {

struct AudioOutput::Stream {
    std::deque<float> samples;
};

namespace {

// The device's thread reads what the main thread queues: one lock for the streams and their samples.
struct Mixer {
    std::mutex lock;
    std::vector<std::weak_ptr<AudioOutput::Stream>> streams;
    std::atomic<bool> deviceOpen{false};
    std::function<void()> opener;  // main thread only
};

Mixer& mixer() {
    static Mixer instance;
    return instance;
}

}  // namespace

void AudioOutput::SetDeviceOpen(bool open) { mixer().deviceOpen = open; }
bool AudioOutput::IsDeviceOpen() { return mixer().deviceOpen; }

void AudioOutput::SetDeviceOpener(std::function<void()> opener) { mixer().opener = std::move(opener); }

void AudioOutput::OpenDevice() {
    // Taken before it runs: a device that cannot be opened is not tried again at every sound.
    const auto opener = std::move(mixer().opener);
    // A moved-from std::function is left in an unspecified state, so it is emptied explicitly for
    // the next call to find nothing.
    mixer().opener = nullptr;
    if (opener) opener();
}

std::shared_ptr<AudioOutput::Stream> AudioOutput::NewStream() {
    auto stream = std::make_shared<Stream>();
    Mixer& m = mixer();
    std::lock_guard guard(m.lock);
    // Expired entries are removed here, not in Mix, which merely skips them.
    std::erase_if(m.streams, [](const auto& each) { return each.expired(); });
    m.streams.push_back(stream);
    return stream;
}

void AudioOutput::Queue(Stream& stream, const std::vector<float>& samples) {
    std::lock_guard guard(mixer().lock);
    stream.samples.insert(stream.samples.end(), samples.begin(), samples.end());
    const std::size_t limit = kMaxQueuedFrames * kChannels;
    if (stream.samples.size() > limit) {
        stream.samples.erase(stream.samples.begin(),
                             stream.samples.begin() + static_cast<std::ptrdiff_t>(stream.samples.size() - limit));
    }
}

void AudioOutput::Clear(Stream& stream) {
    std::lock_guard guard(mixer().lock);
    stream.samples.clear();
}

void AudioOutput::Mix(float* out, std::size_t frames) {
    const std::size_t count = frames * kChannels;
    std::fill(out, out + count, 0.0f);
    Mixer& m = mixer();
    std::lock_guard guard(m.lock);
    for (const auto& weak : m.streams) {
        // The locked pointer keeps the stream alive while it is read, even if its owner releases
        // it meanwhile.
        const auto stream = weak.lock();
        if (!stream) continue;
        const std::size_t taken = std::min(count, stream->samples.size());
        for (std::size_t i = 0; i < taken; ++i) out[i] += stream->samples[i];
        stream->samples.erase(stream->samples.begin(), stream->samples.begin() + static_cast<std::ptrdiff_t>(taken));
    }
    // Clamped only after all streams are added: 0.8, 0.7 and -0.6 sum to 0.9, whereas clamping
    // midway would give 0.4.
    for (std::size_t i = 0; i < count; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine

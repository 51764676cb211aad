/*
 * Gates samples on the playing flag and an open device, creating its stream only when sound first
 * gets through.
 */
#include "engine/video/AudioSource.h"

namespace engine {

void AudioSource::Play() { _playing = true; }

void AudioSource::Stop() {
    _playing = false;
    Clear();
}

void AudioSource::Clear() {
    if (_stream) AudioOutput::Clear(*_stream);
}

void AudioSource::Queue(const std::vector<float>& samples) {
    if (!_playing || samples.empty()) return;
    _framesPlayed += static_cast<long long>(samples.size() / AudioOutput::kChannels);
    if (!AudioOutput::IsDeviceOpen()) AudioOutput::OpenDevice();
    // Checked again because opening may have failed or had no opener; the frames are already
    // counted.
    if (!AudioOutput::IsDeviceOpen()) return;
    if (!_stream) _stream = AudioOutput::NewStream();
    AudioOutput::Queue(*_stream, samples);
}

}  // namespace engine

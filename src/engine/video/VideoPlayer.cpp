/*
 * Prepare opens the file and shows picture 0; from then on Update advances a clock and swaps each
 * due picture from _next into the texture. A picture decoded too early waits in _next, marked by
 * _hasNext, until the clock reaches its time. When the pass runs out, the clock must also reach
 * _endTime before the video loops or stops. A failure at any step goes through fail(), which
 * returns the player to its unprepared state.
 */
#include "engine/video/VideoPlayer.h"

#include <utility>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/video/AudioSource.h"

namespace engine {
namespace {

// A picture stamped at the frame's own time is due in it, whatever the rounding of the two sums.
constexpr double kDueTolerance = 1e-6;

}  // namespace

void VideoPlayer::SetUrl(std::string path) {
    if (path == _url) return;
    _url = std::move(path);
    reset();
}

void VideoPlayer::EnableAudioTrack(int track, bool enabled) {
    if (track == 0) _audioEnabled = enabled;
}

void VideoPlayer::SetTargetAudioSource(int track, AudioSource* source) {
    if (track == 0) _audioTarget = source;
}

void VideoPlayer::SetAudioTrackMute(int track, bool mute) {
    if (track != 0) return;
    _audioMuted = mute;
    // Silent at once: what was queued ahead of the device goes too.
    if (mute && _audioTarget) _audioTarget->Clear();
}

void VideoPlayer::reset() {
    _failed = false;
    _texture.reset();
    _hasNext = _atEnd = false;
    _prepared = _playing = false;
    _clock = _shownTime = _endTime = 0;
    _frame = _nextFrame = 0;
}

void VideoPlayer::Prepare() {
    if (_prepared) return;
    reset();
    if (!_decoder.Open(_url, _audioEnabled && _audioTarget) || _decoder.Next(_next) != VideoDecoder::Result::Picture) {
        fail();
        return;
    }
    // A new sprite for each Prepare: whoever still holds the previous texture keeps its last
    // picture unchanged.
    auto texture = std::make_shared<Sprite>();
    texture->name = "VideoPlayer " + _url;
    texture->width = _decoder.Width();
    texture->height = _decoder.Height();
    _texture = std::move(texture);
    show();
    _prepared = true;
    prepareCompleted.Invoke();
}

void VideoPlayer::Play() {
    Prepare();
    // Prepare returns nothing, so _prepared tells whether it worked; after a failure the clock
    // must not run, as show() needs a texture.
    _playing = _prepared;
}

void VideoPlayer::Update() {
    if (!_playing) return;
    _clock += _timeUpdate == TimeUpdateMode::GameTime ? Time::DeltaTime() : Time::UnscaledDeltaTime();
    // Each turn shows at most one picture. With pictures 1/30 s apart, a clock that jumps 1 s
    // ahead has about 30 due and needs at least four updates at 8 each.
    for (int decoded = 0; decoded < kPicturesPerFrame; ++decoded) {
        if (!_hasNext && !_atEnd && !decodeNext()) return;
        if (_atEnd) {
            if (_clock + kDueTolerance < _endTime || !startAgain()) break;
            continue;
        }
        if (_next.time > _clock + kDueTolerance) break;
        show();
    }
    passSound();
}

void VideoPlayer::passSound() {
    _decoder.TakeSound(_sound);
    if (_audioMuted || !_audioTarget || _sound.empty()) return;
    _audioTarget->Queue(_sound);
}

bool VideoPlayer::decodeNext() {
    switch (_decoder.Next(_next)) {
        case VideoDecoder::Result::Picture:
            _hasNext = true;
            ++_nextFrame;
            return true;
        case VideoDecoder::Result::Failed: fail(); return false;
        case VideoDecoder::Result::End: break;
    }
    // The last picture is showing: it stays for one picture's time, the end of the video.
    _atEnd = true;
    // A last picture at 1.9 s with 0.1 s per picture ends the pass at 2.0 s.
    _endTime = _shownTime + _decoder.FrameDuration();
    return true;
}

bool VideoPlayer::startAgain() {
    _atEnd = false;
    if (!_looping) {
        _playing = false;
        loopPointReached.Invoke();
        return false;
    }
    loopPointReached.Invoke();
    if (!_decoder.Rewind() || _decoder.Next(_next) != VideoDecoder::Result::Picture) {
        fail();
        return false;
    }
    // Subtracting keeps the overshoot, where setting 0 would make each loop a little late: a clock
    // at 2.01 s with the end at 2.0 s enters the new pass at 0.01 s.
    _clock -= _endTime;
    _hasNext = true;
    _nextFrame = 0;
    return true;
}

void VideoPlayer::show() {
    // The swap copies no pixels; _next is left with the old picture's buffer, so it must not be
    // shown again before the next decode.
    std::swap(_texture->pixels, _next.pixels);
    ++_texture->version;
    _shownTime = _next.time;
    _frame = _nextFrame;
    _hasNext = false;
}

void VideoPlayer::fail() {
    // Copied because Error() returns a reference, and an errorReceived handler may call Prepare
    // and so change the text behind it.
    const std::string reason = _decoder.Error();
    reset();
    // Must follow reset(), which clears the flag.
    _failed = true;
    Log::Error("VideoPlayer>> cannot play " + _url + ": " + reason);
    errorReceived.Invoke(reason);
}

}  // namespace engine

#pragma once
// Plays a local video file (or an animated GIF) in step with the game's clock: each frame shows the
// latest picture whose time has come, looping or stopping at the end. Its Texture() is a sprite whose
// pixels change as the video plays: put it on an Image and the window backend uploads the new picture
// whenever it changes; headless runs decode the same pictures and draw nothing.
// A file that cannot be played is one error line in the log ("VideoPlayer>> cannot play ..."),
// errorReceived, and no texture: the view stays empty. Each frame decodes at most kPicturesPerFrame
// pictures, so a clock far ahead of the video catches up over a few frames instead of stalling one.
// Its sound (track 0, the file's main sound stream) plays only when the track is enabled and routed to
// an audio source before Prepare; a muted track keeps decoding and is dropped, so unmuting resumes in step.
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/ui/Sprite.h"
#include "engine/video/VideoDecoder.h"

namespace engine {

class AudioSource;

class VideoPlayer : public Component {
public:
    static constexpr int kPicturesPerFrame = 8;
    // The clock the video follows: the game's scaled time (it stops while the time scale is 0 and runs
    // fast with it) or real frame time.
    enum class TimeUpdateMode { GameTime, UnscaledGameTime };

    const std::string& Url() const { return _url; }
    // A new file: what was prepared is dropped.
    void SetUrl(std::string path);
    bool IsLooping() const { return _looping; }
    void SetLooping(bool looping) { _looping = looping; }
    TimeUpdateMode TimeUpdate() const { return _timeUpdate; }
    void SetTimeUpdateMode(TimeUpdateMode mode) { _timeUpdate = mode; }
    // Opens the file and decodes its first picture into Texture(); prepareCompleted when that works.
    void Prepare();
    bool IsPrepared() const { return _prepared; }
    // The file could not be played (errorReceived was raised); a new SetUrl or Prepare tries again.
    bool HasFailed() const { return _failed; }

    // The sound. There is one track, 0; other indices are ignored.
    void EnableAudioTrack(int track, bool enabled);
    bool IsAudioTrackEnabled(int track) const { return track == 0 && _audioEnabled; }
    void SetTargetAudioSource(int track, AudioSource* source);
    void SetAudioTrackMute(int track, bool mute);
    bool IsAudioTrackMuted(int track) const { return track == 0 && _audioMuted; }
    // Prepares when needed, then runs the video's clock from where it stands.
    void Play();
    bool IsPlaying() const { return _playing; }

    // The picture shown: its index in the pass (0 is the first) and its time in seconds.
    long long Frame() const { return _frame; }
    double Time() const { return _shownTime; }
    // Null until prepared, and after a failure.
    std::shared_ptr<const Sprite> Texture() const { return _texture; }
    int Width() const { return _decoder.Width(); }
    int Height() const { return _decoder.Height(); }

    Event<> prepareCompleted;
    // The end: one picture's time after the last picture appeared. Looping starts again, otherwise
    // playing ends on the last picture.
    Event<> loopPointReached;
    Event<const std::string&> errorReceived;

protected:
    void Update() override;

private:
    bool decodeNext();  // the next picture into _next, or the end of the pass; false on a failure
    bool startAgain();  // at the end: the first picture into _next when looping; false when playing ends
    void show();        // _next becomes the texture's pixels
    void passSound();   // the sound decoded so far to the audio source
    void fail();
    void reset();

    std::string _url;
    bool _looping = false;
    TimeUpdateMode _timeUpdate = TimeUpdateMode::UnscaledGameTime;
    VideoDecoder _decoder;
    std::shared_ptr<Sprite> _texture;
    VideoPicture _next;
    bool _hasNext = false;
    long long _nextFrame = 0;  // the index of _next in its pass
    bool _prepared = false, _playing = false, _failed = false;
    bool _audioEnabled = false, _audioMuted = false;
    Ref<AudioSource> _audioTarget;
    std::vector<float> _sound;
    double _clock = 0;      // seconds into the current pass
    double _shownTime = 0;  // time of the picture shown
    bool _atEnd = false;    // the pass has no picture left; it ends at _endTime
    double _endTime = 0;
    long long _frame = 0;
};

}  // namespace engine

#pragma once
// The playback state of one clip in an Animation player: speed (negative plays backwards), time in
// seconds, and whether it plays. Owned by its player; hold the player, not the state, across frames.
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"

namespace engine {

class Animation;

class AnimationState {
public:
    AnimationState(std::string name, std::shared_ptr<const AnimationClip> clip)
        : _name(name == clip->Name() ? nullptr : std::make_shared<const std::string>(std::move(name))),
          _clip(std::move(clip)) {}

    const std::string& Name() const { return _name ? *_name : _clip->Name(); }
    const AnimationClip& Clip() const { return *_clip; }
    float Length() const { return _clip->Length(); }

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    // Seconds into the clip. Setting it before Play() starts the clip there (e.g. at Length() to play
    // backwards from the end).
    double Time() const { return _time; }
    void SetTime(double time);
    double NormalizedTime() const;
    void SetNormalizedTime(double normalized);
    // True while the state plays.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);

private:
    friend class Animation;
    Animation* _owner = nullptr;  // woken when the state starts playing
    // Nearly every state goes by its clip's name: its own is kept only when it differs.
    std::shared_ptr<const std::string> _name;
    std::shared_ptr<const AnimationClip> _clip;
    double _time = 0;
    long long _playedFrame = -1;  // a state starts advancing in the frame after the one it was played in
    float _speed = 1;
    bool _enabled = false;
    bool _timeSet = false;  // time given by the game since the last Play, which Play then keeps
    bool _fresh = false;    // not advanced since Play: an event right at the start still fires
};

}  // namespace engine

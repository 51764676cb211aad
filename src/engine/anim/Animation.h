#pragma once
// The legacy-style animation player: a set of clips by name, each with its own AnimationState, at most
// one playing at a time. Playback advances in scaled game time from the frame after Play(), so that a
// clip of length L at speed s ends exactly L / |s| seconds later on the headless clock. A player with
// nothing playing costs the frame loop nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/anim/AnimationState.h"

namespace engine {

class Animation : public Component {
public:
    // Adds a clip under its own name (or `name`); the first clip added is the default clip.
    void AddClip(std::shared_ptr<const AnimationClip> clip, const std::string& name = {});
    std::shared_ptr<const AnimationClip> GetClip(const std::string& name) const;
    const AnimationClip* DefaultClip() const;
    std::size_t ClipCount() const { return _states.size(); }

    // The state of a clip by name; null when there is no such clip.
    AnimationState* State(const std::string& name);
    AnimationState* operator[](const std::string& name) { return State(name); }

    // Plays the named clip and stops the others. It starts from its beginning (time 0, or its length at a
    // negative speed), or from a time the game set since it last played; playing a playing clip
    // restarts it. False when there is no such clip.
    bool Play(const std::string& name);
    bool Play();  // the default clip
    // Stops every clip (or the named one) and rewinds it, leaving the object in its current pose.
    void Stop();
    void Stop(const std::string& name);
    bool IsPlaying() const;
    bool IsPlaying(const std::string& name) const;
    // Applies the playing states' current time to the objects at once.
    void Sample();

    // Plays the default clip when enabled.
    bool PlayAutomatically() const { return _playAutomatically; }
    void SetPlayAutomatically(bool play) { _playAutomatically = play; }

protected:
    void OnEnable() override;
    void Update() override;
    // A playing clip's frames up to its end or its next event are its own: the clock runs on frame by
    // frame and the pose of the last one is written once. A looping clip with events, or one just
    // played, is computed frame by frame.
    long long FramesToPass() const override;
    void PassFrames(long long frames) override;

private:
    friend class AnimationState;
    void wake() { SetUpdating(true); }
    void advance(AnimationState& state, double dt);
    // Where the state's time goes in one frame of dt; true when it reaches the clip's end there.
    static bool stepTo(const AnimationState& state, double dt, double& to);
    void fireEvents(const AnimationClip& clip, double from, double to, bool includeStart);
    std::vector<std::unique_ptr<AnimationState>> _states;
    bool _playAutomatically = false;
};

}  // namespace engine

#pragma once
// A light state machine player: named states, each bound to a clip, switched by Play(state) from game
// code (there are no automatic transitions). Float parameters are kept by name; a state may take one
// of them as a multiplier of its playback speed. Advances in scaled game time from the frame after Play.
// A pose held still (a zero speed or parameter) is not written again until the animator moves on, and
// an animator held still by its speeds costs the frame loop nothing until one of them changes.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/anim/AnimationClip.h"

namespace engine {

class Animator : public Component {
public:
    // Adds a state; the first state added is entered when the animator is enabled. A speed parameter
    // not set yet starts at 1.
    void AddState(const std::string& name, std::shared_ptr<const AnimationClip> clip, float speed = 1,
                  const std::string& speedParameter = {});
    bool HasState(const std::string& name) const;

    // Enters the state from its start (or at normalizedTime of it). False when there is no such state.
    bool Play(const std::string& state, double normalizedTime = 0);
    const std::string& CurrentStateName() const;  // empty before any state is entered
    // Time into the current state in clip lengths; past 1 once a non-looping clip has ended.
    double NormalizedTime() const;

    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;  // 0 when never set

    // Multiplies the playback of every state; 0 holds the current pose.
    float Speed() const { return _speed; }
    void SetSpeed(float speed);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Nothing the animator reads changes while frames are passed: its clock runs on, frame by frame,
    // and the pose of the last frame is written once.
    long long FramesToPass() const override { return kEveryFrame; }
    void PassFrames(long long frames) override;

private:
    struct StateInfo {
        std::string name;
        std::shared_ptr<const AnimationClip> clip;
        float speed = 1;
        std::string speedParameter;
        const float* parameter = nullptr;  // its value in _floats, whose entries never move
    };
    int find(const std::string& name) const;  // -1 when unknown
    // One frame's step of the clock; true when the pose is to be written. `posed`: whether the objects
    // show the current time.
    bool advance(bool posed);
    void sample() const;

    std::vector<StateInfo> _states;
    std::map<std::string, float> _floats;
    int _current = -1;
    double _time = 0;  // seconds into the current state, unwrapped
    float _speed = 1;
    long long _enteredFrame = -1;
    bool _live = false;           // between OnEnable and OnDisable
    mutable bool _posed = false;  // the objects show the current state at _time
};

}  // namespace engine

#pragma once
// A named, timed set of keyframed float tracks, each driving one property of an object at a path below
// the animated object ("" is the object itself, "Lid/Left" a grandchild). Clips are scene content, built
// once and shared (std::shared_ptr<const AnimationClip>) by every player that holds them.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

enum class WrapMode {
    Once,          // stops at the end (or at the start when playing backwards)
    Loop,          // starts over
    ClampForever,  // holds the last pose and keeps playing
};

enum class AnimatedProperty {
    PositionX,
    PositionY,  // local position
    ScaleX,
    ScaleY,    // local scale
    Rotation,  // local z rotation, degrees
    ColorR,
    ColorG,
    ColorB,
    ColorA,      // the object's Graphic (Image, Text)
    GroupAlpha,  // the object's CanvasGroup
    FillAmount,  // the object's Image
};

struct Keyframe {
    float time = 0;
    float value = 0;
};

// Linear between keys, constant before the first and after the last.
struct AnimationTrack {
    std::string path;
    AnimatedProperty property = AnimatedProperty::PositionX;
    std::vector<Keyframe> keys;  // ascending time
    float Evaluate(float time) const;
};

// Called when playback crosses `time`, in the direction of play, with the animated object.
struct AnimationEvent {
    float time = 0;
    std::function<void(GameObject& animated)> action;
};

class AnimationClip {
public:
    AnimationClip(std::string name, float length, WrapMode wrap = WrapMode::Once)
        : _name(std::move(name)), _length(length), _wrap(wrap) {}

    const std::string& Name() const { return _name; }
    float Length() const { return _length; }
    WrapMode Wrap() const { return _wrap; }

    // Builder-style, for scene content: clip.AddTrack("Lid", AnimatedProperty::Rotation, {{0, 0}, {0.3f, 90}}).
    AnimationClip& AddTrack(std::string path, AnimatedProperty property, std::vector<Keyframe> keys);
    AnimationClip& AddEvent(float time, std::function<void(GameObject& animated)> action);

    const std::vector<AnimationTrack>& Tracks() const { return _tracks; }
    const std::vector<AnimationEvent>& Events() const { return _events; }

    // Writes every track's value at `time` (seconds into the clip) onto the objects below root; tracks
    // whose path or component is missing are skipped.
    void Sample(GameObject& root, float time) const;

private:
    std::string _name;
    float _length;
    WrapMode _wrap;
    std::vector<AnimationTrack> _tracks;
    std::vector<AnimationEvent> _events;
};

}  // namespace engine

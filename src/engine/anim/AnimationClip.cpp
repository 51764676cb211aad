/*
 * Keeps a clip's tracks and events in time order and writes the tracks' values onto the objects
 * below a root. AddTrack and AddEvent sort on insertion, and Evaluate relies on that order. Sample
 * finds each track's target by path, evaluates the track and hands the value to apply, which sets
 * it on the transform or on a component. Sample fires no events.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine {

float AnimationTrack::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    // With both ends handled, the time lies strictly between the first and last key, so the walk
    // below meets a later key without a bounds check.
    if (time >= keys.back().time) return keys.back().value;
    // Tracks hold a handful of keys, and the first one past the time is found sooner walking than halving.
    auto next = keys.begin() + 1;
    while (next->time <= time) ++next;
    // Where two inner keys share a time, the walk passes both and the later one counts from that
    // moment on, which makes a jump.
    const auto prev = next - 1;
    const float span = next->time - prev->time;
    // Keys {0, 0} and {0.3, 90} at time 0.15 are halfway along the span and give 45.
    return span > 0 ? Lerp(prev->value, next->value, (time - prev->time) / span) : next->value;
}

AnimationClip& AnimationClip::AddTrack(std::string path, AnimatedProperty property, std::vector<Keyframe> keys) {
    // The sort is stable, so keys of equal time keep the order given, which decides the two sides
    // of a jump.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    _tracks.push_back({std::move(path), property, std::move(keys)});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::function<void(GameObject&)> action) {
    _events.push_back({time, std::move(action)});
    std::stable_sort(_events.begin(), _events.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
    return *this;
}

namespace {

void apply(GameObject& target, AnimatedProperty property, float value) {
    RectTransform& t = target.Transform();
    // Replaces one channel and writes the whole colour back, so separate tracks can drive the
    // other channels.
    auto setColor = [&](auto member) {
        if (auto* g = target.FindComponentOfType<Graphic>()) {
            Color c = g->Color();
            c.*member = value;
            g->SetColor(c);
        }
    };
    switch (property) {
        case AnimatedProperty::PositionX: t.localPosition.x = value; break;
        case AnimatedProperty::PositionY: t.localPosition.y = value; break;
        case AnimatedProperty::ScaleX: t.localScale.x = value; break;
        case AnimatedProperty::ScaleY: t.localScale.y = value; break;
        case AnimatedProperty::Rotation: t.localRotation = value; break;
        case AnimatedProperty::ColorR: setColor(&Color::r); break;
        case AnimatedProperty::ColorG: setColor(&Color::g); break;
        case AnimatedProperty::ColorB: setColor(&Color::b); break;
        case AnimatedProperty::ColorA: setColor(&Color::a); break;
        case AnimatedProperty::GroupAlpha:
            if (auto* group = target.FindComponentOfType<CanvasGroup>()) group->SetAlpha(value);
            break;
        case AnimatedProperty::FillAmount:
            if (auto* image = target.FindComponentOfType<Image>()) image->SetFillAmount(value);
            break;
    }
}

}  // namespace

void AnimationClip::Sample(GameObject& root, float time) const {
    for (const auto& track : _tracks) {
        GameObject* target = track.path.empty() ? &root : root.Find(track.path);
        if (target) apply(*target, track.property, track.Evaluate(time));
    }
}

}  // namespace engine

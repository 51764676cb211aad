/*
 * Makes a clip with a single track and returns it as const, so several players can share it and
 * none can change it through that pointer.
 */
#include "content/OneTrackClip.h"

namespace content {

std::shared_ptr<const engine::AnimationClip> OneTrackClip(const std::string& name, float length,
                                                          const std::string& path, engine::AnimatedProperty property,
                                                          std::vector<engine::Keyframe> keys, engine::WrapMode wrap) {
    auto clip = std::make_shared<engine::AnimationClip>(name, length, wrap);
    clip->AddTrack(path, property, std::move(keys));
    return clip;
}

}  // namespace content

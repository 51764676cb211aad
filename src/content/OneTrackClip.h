#pragma once
// Most of the scene's clips move one property of one object; this makes such a clip.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace content {

std::shared_ptr<const engine::AnimationClip> OneTrackClip(const std::string& name, float length,
                                                          const std::string& path, engine::AnimatedProperty property,
                                                          std::vector<engine::Keyframe> keys,
                                                          engine::WrapMode wrap = engine::WrapMode::Once);

}  // namespace content

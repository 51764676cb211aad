#pragma once
// One kind of goods and its ants: the data of one stage, part of the game's content.
#include <memory>
#include <string>

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/anim/AnimationClip.h"

struct StageData {
    std::shared_ptr<const engine::AnimationClip> AntWalk;  // played as the ant animator's state of its name
    std::string AntPreview;                                // sprite name of the ant's picture
    engine::Ref<engine::GameObject> Subject;               // template object of the carried subject
    std::string NameSubject;
};

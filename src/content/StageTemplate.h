#pragma once
// The stage template of the column and the subject templates of the stage data: builders of object
// trees that the stage manager and the ants clone. Node names matter: a stage switched off leaves
// "Ground", "BoxManager", "TouchHandler", boxes on their way and everything named with "Ant" running.
#include <memory>

#include "content/StageData.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/anim/AnimationClip.h"
#include "engine/ui/Image.h"

class BoxManager;
class ClawsMover;
class Conveyour;

namespace content {

// What the stages share with the factory side: the lift their boxes slide onto and the belt; and the
// swatch the theme colours the ants' shadows on, which every ant copies when it is built (so the theme
// must be applied before the stages are).
struct StageTemplateWiring {
    engine::Ref<ClawsMover> claws;
    engine::Ref<Conveyour> conveyour;
    engine::Ref<engine::Image> antShadow = {};
};

// The clips the stage content is made of; built once per scene.
struct StageClipSet {
    std::shared_ptr<const engine::AnimationClip> antWalk, antJump, antStop, throwSubject, subjectPrice;
    static StageClipSet Build();
};

engine::GameObject::Builder StageTemplate(StageTemplateWiring wiring, const StageClipSet& clips);
// The colour of an ant's shadow before any theme is applied.
inline constexpr engine::Color kAntShadow{0.12f, 0.08f, 0.04f, 0.35f};
// A stage's box manager with its box template and subject price pop-ups, under stageRoot (a stage-sized
// rectangle centred in the stage column); its full boxes slide right from the stage's box place onto the lift.
BoxManager* BuildBoxManager(engine::GameObject& stageRoot, const StageTemplateWiring& wiring,
                            const StageClipSet& clips);
// A subject template for one data entry, built under parent (the scene's hidden template folder).
engine::GameObject* BuildSubjectTemplate(engine::GameObject& parent, int index, const StageDataEntry& entry,
                                         const StageClipSet& clips);

}  // namespace content

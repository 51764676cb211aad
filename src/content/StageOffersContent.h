#pragma once
// What a stage carries for the player's first steps and for its locked time: the two tutorial hands
// the tutorial looks for by name ("HandStage", "HandUpdateStage") and the offer to open the stage early
// for rewarded videos. Built last into each stage, so that it is drawn over the stage.
#include "engine/GameObject.h"
#include "engine/Math.h"

class Stage;

namespace content {

void BuildStageOffers(Stage& stage, engine::GameObject& stageRoot);

// A hidden hand pointer; tip is where its finger points, in the parent's units.
engine::GameObject* BuildTutorialHand(const char* name, engine::GameObject& parent, engine::Vec2 tip);

}  // namespace content

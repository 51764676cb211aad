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
// Where a hand's tip goes to point at a control (centre and size) from under it or from its right: the
// hand's picture then touches the control's edge and leaves the control and its caption in sight.
engine::Vec2 HandTipUnder(engine::Vec2 center, engine::Vec2 size);
engine::Vec2 HandTipRightOf(engine::Vec2 center, engine::Vec2 size);

}  // namespace content

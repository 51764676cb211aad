#pragma once
// Where things stand on the portrait design canvas (1080 x 1920 units, origin bottom-left, y up).
// Every scene builder places its parts inside its own region, so the regions are the only shared facts.
#include "engine/Math.h"

namespace content::layout {

struct Region {
    float x, y, width, height;  // bottom-left corner and size
    constexpr float Top() const { return y + height; }
    constexpr float Right() const { return x + width; }
    constexpr engine::Vec2 Center() const { return {x + width / 2, y + height / 2}; }
};

constexpr float kWidth = 1080;
constexpr float kHeight = 1920;

// Money, game level, level bar and level-up button.
constexpr Region kTopBar{0, 1770, kWidth, 150};
// The factory building with its load dock counter, the conveyor, the truck road and truck slots.
constexpr Region kFactory{0, 1300, kWidth, 470};
// Under the stage column, the money boost's lower place: a button there hides nothing of a stage.
constexpr Region kFooter{0, 0, 860, 130};
// The scroll view of the stage column (viewport); stages stack downward inside its content.
constexpr Region kStageColumn{0, kFooter.Top(), 860, 1040};
// Between the column and the road, the golden ant's path: it crosses no stage and no button.
constexpr Region kSurface{0, kStageColumn.Top(), 860, 115};
// The claws' lift, from the bottom of the screen up into the factory.
constexpr Region kLift{860, 0, 220, 1420};
// Height of one stage in the column: four stages are visible at once.
constexpr float kStageHeight = 260;

}  // namespace content::layout

#pragma once
// The windows that the window system hands their data to before they show. They are the game's own
// windows, a floor above the queue (they know the stages); the queue knows them by these alone.
#include "engine/Component.h"

class StageBox;

class UIStageBoxWindow : public engine::Component {
public:
    // The stage to show; the window keeps its own copy.
    virtual void SetStageBox(const StageBox& stageBox) = 0;
};

class UIStageNumberWindow : public engine::Component {
public:
    // Whether the column has a stage at that position: opening one beyond it announces nothing.
    virtual bool HasStage(int stageIndex) const = 0;
    // The stage at that position of the column.
    virtual void SetData(int stageIndex) = 0;
};

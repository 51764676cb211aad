#pragma once
// One property of a stage in its upgrade window: its value at the current and at the next level.
#include <cstdint>

#include "windows/UICellUpdrage.h"

enum class TypeUICellUpdrageStage : std::int32_t {
    NumberAnts = 0,
    SpeedAnts = 1,
    SubjectValue = 2,
    ParcelCapacity = 3,
};

class UICellUpdrageStage : public UICellUpdrage {
public:
    TypeUICellUpdrageStage _type = TypeUICellUpdrageStage::NumberAnts;  // scene setting

    void Show(int stage);
};

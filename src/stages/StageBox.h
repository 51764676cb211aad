#pragma once
// Which data a stage shows and where it stands: the data entry's index and the display number, the
// position in the column from the top that keys all of the stage's progress.
#include <cstdint>

#include "stages/StageData.h"

class StageBox {
public:
    StageBox() = default;
    StageBox(::StageData stageData, std::int32_t ethalonNumberOfStage, std::int32_t numberOfStage)
        : StageData(std::move(stageData)), EthalonNumberOfStage(ethalonNumberOfStage), NumberOfStage(numberOfStage) {}

    ::StageData StageData;
    std::int32_t EthalonNumberOfStage = 0;
    std::int32_t NumberOfStage = 0;
};

#pragma once
// One property of the factory in its upgrade window: its value at the current and at the next level.
#include <cstdint>

#include "windows/UICellUpdrage.h"

enum class TypeUICellUpdrageFactory : std::int32_t {
    NumberTrucks = 0,
    TruckSpeed = 1,
    TruckCapacity = 2,
    LiftSpeed = 3,
};

class UICellUpdrageFactory : public UICellUpdrage {
public:
    TypeUICellUpdrageFactory _type = TypeUICellUpdrageFactory::NumberTrucks;  // scene setting

    void UpdateInfo();
};

/*
 * Looks up one factory property at the current level and the one after it, adds the unit and hands
 * both to the shared cell layout. The cell registers no listeners, so it changes only when its
 * window calls UpdateInfo.
 */
#include "windows/UICellUpdrageFactory.h"

#include <string>

#include "balance/Balance.h"
#include "director/GameDirector.h"

namespace {

std::int32_t valueAt(const Balance& balance, TypeUICellUpdrageFactory type, int level) {
    switch (type) {
        case TypeUICellUpdrageFactory::NumberTrucks: return balance.GetNumberOfTrucks(level);
        case TypeUICellUpdrageFactory::TruckSpeed: return balance.GetXSpeedOfTruckInPercents(level);
        case TypeUICellUpdrageFactory::TruckCapacity: return balance.GetCapacityOfTruck(level);
        case TypeUICellUpdrageFactory::LiftSpeed: return balance.GetSpeedOfLiftInPercents(level);
    }
    // A type outside the enumeration reads 0 at both levels, so its cell shows the unchanged look.
    return 0;
}

const char* suffix(TypeUICellUpdrageFactory type) {
    const bool percent = type == TypeUICellUpdrageFactory::TruckSpeed || type == TypeUICellUpdrageFactory::LiftSpeed;
    return percent ? "%" : "";
}

}  // namespace

void UICellUpdrageFactory::UpdateInfo() {
    const Balance* balance = GameDirector::Instance() ? GameDirector::Instance()->Balance() : nullptr;
    if (!balance) return;
    const int level = balance->GetLevelOfFactory();
    const std::int32_t current = valueAt(*balance, _type, level);
    // Asked for even at the factory's top level, since the window refreshes its cells there too.
    const std::int32_t next = valueAt(*balance, _type, level + 1);
    setValues(std::to_string(current) + suffix(_type), std::to_string(next) + suffix(_type), current != next);
}

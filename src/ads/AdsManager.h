#pragma once
// Holds the facade's one advertising adapter. Current() never answers null: without an adapter it is
// the filler unit, which is never ready.
#include <memory>

#include "ads/AdsUnit.h"

class AdsManager {
public:
    AdsUnit& Current() { return _currentAdUnit ? *_currentAdUnit : _adsUnitFilling; }
    bool HasAdUnit() const { return _currentAdUnit != nullptr; }
    // The adapter is chosen once per process; a second one is refused (logged) and the first stays.
    bool SetCurrentAdUnit(std::unique_ptr<AdsUnit> unit);

private:
    AdsUnitFilling _adsUnitFilling;
    std::unique_ptr<AdsUnit> _currentAdUnit;
};

#pragma once
// Holds the facade's one advertising adapter, chosen by platform from the configuration. Current()
// never answers null: without an adapter it is the filler unit, which is never ready.
#include <memory>

#include "ads/AdsUnit.h"

class AdsManager {
public:
    // Android takes the Android data, iOS the iOS data, any other platform no adapter. Once per process:
    // a second adapter is refused (logged) and the first stays.
    void InitializeAdNetwork(const AdsInitData* initDataAndroid, const AdsInitData* initDataIOS);
    AdsUnit& Current() { return _currentAdUnit ? *_currentAdUnit : _adsUnitFilling; }
    bool HasAdUnit() const { return _currentAdUnit != nullptr; }
    // Makes an initialised adapter current (null only asks whether one may be); refused (logged) when
    // one is already current.
    bool SetCurrentAdUnit(std::unique_ptr<AdsUnit> unit);

private:
    AdsUnitFilling _adsUnitFilling;
    std::unique_ptr<AdsUnit> _currentAdUnit;
};

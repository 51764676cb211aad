/*
 * Picks the platform's configuration, builds the adapter that its type calls for, initialises it
 * and installs it as the current one. Whenever a step finds nothing usable, the slot stays empty
 * and Current() keeps answering with the filler.
 */
#include "ads/AdsManager.h"

#include "ads/WrpAdNetworks.h"
#include "ads/WrpMediationAds.h"
#include "engine/Device.h"
#include "engine/Log.h"

void AdsManager::InitializeAdNetwork(const AdsInitData* initDataAndroid, const AdsInitData* initDataIOS) {
    const AdsInitData* data = nullptr;
    if (engine::Device::IsAndroid()) {
        data = initDataAndroid;
    } else if (engine::Device::IsIOS()) {
        data = initDataIOS;
    } else {
        return;
    }
    // Passing null asks whether the slot is free before an adapter is built and initialised for
    // nothing.
    if (!data || !SetCurrentAdUnit(nullptr)) return;
    std::unique_ptr<AdsUnit> unit;
    if (dynamic_cast<const WrpAdNetworkB::InitData*>(data)) {
        unit = std::make_unique<WrpAdNetworkB>();
    } else if (dynamic_cast<const WrpAdNetworkA::InitData*>(data)) {
        unit = std::make_unique<WrpAdNetworkA>();
    } else if (dynamic_cast<const WrpMediationAds::InitData*>(data)) {
        unit = std::make_unique<WrpMediationAds>();
    }
    if (!unit) return;
    // Initialised before it is installed, so Current() does not hand out an adapter that is still
    // being set up.
    unit->Init(*data);
    SetCurrentAdUnit(std::move(unit));
}

bool AdsManager::SetCurrentAdUnit(std::unique_ptr<AdsUnit> unit) {
    if (_currentAdUnit) {
        engine::Log::Error("SDKs/AdsManager/InitializeAdNetwork: _currentAdUnit != null");
        return false;
    }
    _currentAdUnit = std::move(unit);
    return true;
}

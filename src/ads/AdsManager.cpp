#include "ads/AdsManager.h"

#include "engine/Log.h"

bool AdsManager::SetCurrentAdUnit(std::unique_ptr<AdsUnit> unit) {
    if (!unit) return false;
    if (_currentAdUnit) {
        engine::Log::Error("SDKs/AdsManager/InitializeAdNetwork: _currentAdUnit != null");
        return false;
    }
    _currentAdUnit = std::move(unit);
    return true;
}

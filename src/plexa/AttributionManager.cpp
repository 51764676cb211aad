/*
 * Passes calls straight to the static attribution SDK and keeps no state of its own; Init sets the
 * key and the app id before the start, so both are in place by then.
 */
#include "plexa/AttributionManager.h"

#include "platform/AttributionSdk.h"

namespace Plexa {

void AttributionManager::Init(const std::string& devKey, const std::string& androidAppId,
                              const std::string& /*iOSAppId*/) {
    platform::AttributionSdk::SetDevKey(devKey);
    platform::AttributionSdk::SetAppId(androidAppId);
    platform::AttributionSdk::Start(devKey);
}

void AttributionManager::TrackEvent(const std::string& eventName,
                                    const std::map<std::string, std::string>& parameters) {
    platform::AttributionSdk::TrackRichEvent(eventName, parameters);
}

}  // namespace Plexa

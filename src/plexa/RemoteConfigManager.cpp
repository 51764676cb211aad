/*
 * Passes remote configuration calls to the event-analytics SDK, where activating and reading first
 * check readiness and treat a missing handler like one that is not ready.
 */
#include "plexa/RemoteConfigManager.h"

#include "platform/EventAnalyticsSdk.h"

namespace Plexa {

void RemoteConfigManager::SetCallback(IEventAnalyticsCallbacks* target) {
    if (eventAnalytics) eventAnalytics->SetCallback(target);
}

// Needs neither the handler nor a ready SDK, unlike activating and reading.
void RemoteConfigManager::SetDefaultConfig(const std::map<std::string, std::string>& defaults) {
    platform::EventAnalyticsSdk::SetDefaults(defaults);
}

bool RemoteConfigManager::ActivateConfig() {
    if (!eventAnalytics || !eventAnalytics->AnalyticsReady()) return false;
    return platform::EventAnalyticsSdk::ActivateFetched();
}

std::string RemoteConfigManager::GetConfigElement(const std::string& key) {
    if (!eventAnalytics || !eventAnalytics->AnalyticsReady()) return "";
    return platform::EventAnalyticsSdk::GetValue(key);
}

}  // namespace Plexa

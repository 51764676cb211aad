#pragma once
// The remote configuration carried by the event-analytics SDK: readable once that SDK is ready.
#include <map>
#include <string>

#include "plexa/EventAnalyticsHandler.h"

namespace Plexa {

class RemoteConfigManager {
public:
    explicit RemoteConfigManager(EventAnalyticsHandler* events) : eventAnalytics(events) {}

    void SetCallback(IEventAnalyticsCallbacks* target);
    void SetDefaultConfig(const std::map<std::string, std::string>& defaults);
    // Makes the fetched values current; false while the SDK is not ready or nothing new was fetched.
    bool ActivateConfig();
    // The current value, or "" while the SDK is not ready.
    std::string GetConfigElement(const std::string& key);

    EventAnalyticsHandler* eventAnalytics;
};

}  // namespace Plexa

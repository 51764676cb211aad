#pragma once
// One event to both analytics handlers, the social one and the event-analytics one; either may be absent.
#include <string>

#include <nlohmann/json.hpp>

#include "plexa/EventAnalyticsHandler.h"
#include "plexa/SocialAnalyticsManager.h"

namespace Plexa {

class AnalyticsManager {
public:
    AnalyticsManager(SocialAnalyticsManager* social, EventAnalyticsHandler* events)
        : socialManager(social), eventAnalytics(events) {}

    void TrackEvent(const std::string& eventName, const nlohmann::ordered_json& eventParam);
    // Floating-point values stay floating-point, integers stay integers, anything else becomes its text.
    static nlohmann::ordered_json Convert(const nlohmann::ordered_json& eventParam);

    SocialAnalyticsManager* socialManager;
    EventAnalyticsHandler* eventAnalytics;
};

}  // namespace Plexa

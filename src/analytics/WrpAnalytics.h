#pragma once
// The analytics facade that game code reports named events to (SDKs::Instance()->Analytics()): each
// event goes to the social and the event-analytics wrappers, and its debug line to the developer log.
// Attribution events are sent to Attribution() directly.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "analytics/EventParameters.h"
#include "analytics/SDKUnit.h"
#include "analytics/WrpAttribution.h"
#include "analytics/WrpEventAnalytics.h"
#include "analytics/WrpSocialAnalytics.h"

class WrpAnalytics : public SDKUnit {
public:
    explicit WrpAnalytics(WrpAttribution::InitCont attribution) : _attribution(std::move(attribution)) {}

    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::string& parameterName);
    void LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue);
    // A null dictionary is the plain event.
    void LogEvent(const std::string& name, const EventParameters& dictionary);
    void GDPRConsent() override;

    WrpSocialAnalytics& SocialAnalytics() { return _socialAnalytics; }
    WrpEventAnalytics& EventAnalytics() { return _eventAnalytics; }
    WrpAttribution& Attribution() { return _attribution; }

private:
    void logEvent(const std::string& name, const std::optional<std::string>& parameterName,
                  const std::optional<std::string>& parameterValue);

    WrpSocialAnalytics _socialAnalytics;
    WrpEventAnalytics _eventAnalytics;
    WrpAttribution _attribution;
};

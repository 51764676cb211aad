#pragma once
// The analytics facade that game code reports named events to (reached as SDKs::Instance()->Analytics()).
// For now it writes the debug line of every event to the developer log; the wrapped services are added
// with the analytics subsystem.
#include <optional>
#include <string>

#include "analytics/WrpAttribution.h"
#include "analytics/WrpSocialAnalytics.h"

class WrpAnalytics {
public:
    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::string& parameterName);
    void LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue);
    void GDPRConsent();

    WrpSocialAnalytics& SocialAnalytics() { return _socialAnalytics; }
    WrpAttribution& Attribution() { return _attribution; }

private:
    WrpSocialAnalytics _socialAnalytics;
    WrpAttribution _attribution;
    void logEvent(const std::string& name, const std::optional<std::string>& parameterName,
                  const std::optional<std::string>& parameterValue);
};

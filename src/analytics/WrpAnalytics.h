#pragma once
// The analytics facade that game code reports named events to (reached as SDKs::Instance()->Analytics()).
// For now it writes the debug line of every event to the developer log; the wrapped services are added
// with the analytics subsystem.
#include <optional>
#include <string>

class WrpAnalytics {
public:
    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::string& parameterName);
    void LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue);
    void GDPRConsent();

private:
    void logEvent(const std::string& name, const std::optional<std::string>& parameterName,
                  const std::optional<std::string>& parameterValue);
};

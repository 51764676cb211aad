#include "analytics/WrpAnalytics.h"

#include "engine/Log.h"

void WrpAnalytics::LogEvent(const std::string& name) { logEvent(name, std::nullopt, std::nullopt); }

void WrpAnalytics::LogEvent(const std::string& name, const std::string& parameterName) {
    logEvent(name, parameterName, std::nullopt);
}

void WrpAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                            const std::string& parameterValue) {
    logEvent(name, parameterName, parameterValue);
}

void WrpAnalytics::GDPRConsent() {
    _attribution.GDPRConsent();
    engine::Log::Info("WrpAnalytics>> GDPRConsent was invoked");
}

void WrpAnalytics::logEvent(const std::string& name, const std::optional<std::string>& parameterName,
                            const std::optional<std::string>& parameterValue) {
    std::string line = "AnalyticManager>> send EVENT: " + name;
    if (parameterName) line += "; P_NAME: " + *parameterName;
    if (parameterValue) line += "; P_VALUE: " + *parameterValue;
    engine::Log::Debug(line);
}

/*
 * Sends each named event to the social and the event-analytics wrappers and writes a debug line
 * about it. The plain and the string overloads meet in logEvent(), where an empty optional stands
 * for a parameter that was not given, while the dictionary overload passes its object on whole.
 * Consent goes to all three wrappers, attribution included.
 */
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

void WrpAnalytics::LogEvent(const std::string& name, const EventParameters& dictionary) {
    const auto& parameters = dictionary.values;
    // Anything but a JSON object, null included, is sent as an event without parameters.
    if (parameters.is_object()) {
        _socialAnalytics.LogEvent(name, dictionary);
        _eventAnalytics.LogEvent(name, dictionary);
    } else {
        logEvent(name, std::nullopt, std::nullopt);
    }
    std::string line = "AnalyticManager>> send EVENT: " + name;
    if (parameters.is_object()) {
        for (const auto& [key, value] : parameters.items()) {
            // A string is read by its value because dump() would add quotes: "gold" is logged as
            // gold, and the number 5 as 5.
            line += "; P_NAME: " + key + "; P_VALUE: " + (value.is_string() ? value.get<std::string>() : value.dump());
        }
    }
    engine::Log::Debug(line);
}

void WrpAnalytics::GDPRConsent() {
    _socialAnalytics.GDPRConsent();
    _eventAnalytics.GDPRConsent();
    _attribution.GDPRConsent();
    engine::Log::Info("WrpAnalytics>> GDPRConsent was invoked");
}

void WrpAnalytics::logEvent(const std::string& name, const std::optional<std::string>& parameterName,
                            const std::optional<std::string>& parameterValue) {
    // The name is tested first, since a value only has meaning with one; no overload passes a
    // value alone.
    if (!parameterName) {
        _socialAnalytics.LogEvent(name);
        _eventAnalytics.LogEvent(name);
    } else if (parameterValue) {
        // This wrapper takes the value as JSON, so the string is wrapped explicitly.
        _socialAnalytics.LogEvent(name, *parameterName, nlohmann::ordered_json(*parameterValue));
        _eventAnalytics.LogEvent(name, *parameterName, *parameterValue);
    } else {
        _socialAnalytics.LogEvent(name, *parameterName);
        _eventAnalytics.LogEvent(name, *parameterName);
    }
    std::string line = "AnalyticManager>> send EVENT: " + name;
    if (parameterName) line += "; P_NAME: " + *parameterName;
    if (parameterValue) line += "; P_VALUE: " + *parameterValue;
    engine::Log::Debug(line);
}

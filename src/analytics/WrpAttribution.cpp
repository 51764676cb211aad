/*
 * Reduces each form of event to a name and a map of string parameters, and passes it to the
 * bundle's attribution handler once GDPRConsent() has run.
 */
#include "analytics/WrpAttribution.h"

#include "plexa/PlexaManager.h"

void WrpAttribution::LogEvent(const std::string& name) { LogEvent(name, std::map<std::string, std::string>{}); }

void WrpAttribution::LogEvent(const std::string& name, const std::string& parameterName) {
    LogEvent(name, parameterName, "");
}

void WrpAttribution::LogEvent(const std::string& name, const std::string& parameterName,
                              const std::string& parameterValue) {
    LogEvent(name, std::map<std::string, std::string>{{parameterName, parameterValue}});
}

void WrpAttribution::LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters) {
    if (!_initialized) return;
    auto* plexa = Plexa::PlexaManager::Instance();
    // Without a manager or a handler the event is dropped silently, even after consent.
    if (plexa && plexa->attributionManager()) plexa->attributionManager()->TrackEvent(name, parameters);
}

void WrpAttribution::GDPRConsent() {
    auto* plexa = Plexa::PlexaManager::Instance();
    if (plexa && plexa->attributionManager()) {
        // The one package id fills both id arguments of Init().
        plexa->attributionManager()->Init(_initCont.Key, _initCont.AppId, _initCont.AppId);
    }
    _initialized = true;
}

/*
 * Builds the JSON parameters for an event and hands it to the social manager of the Plexa
 * singleton. The LogEvent overloads all end in send, which drops the event when the singleton or
 * its social manager is absent. Consent is recorded here but does not gate sending.
 */
#include "analytics/WrpSocialAnalytics.h"

#include "engine/Log.h"
#include "plexa/PlexaManager.h"

void WrpSocialAnalytics::LogEvent(const std::string& name) { send(name, nullptr); }

// A parameter without a value is sent as true, so the event carries {"parameter": true} under the
// parameter's own name.
void WrpSocialAnalytics::LogEvent(const std::string& name, const std::string& parameter) {
    LogEvent(name, parameter, nlohmann::ordered_json(true));
}

void WrpSocialAnalytics::LogEvent(const std::string& name, const std::string& parameter,
                                  const nlohmann::ordered_json& value) {
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    parameters[parameter] = value;
    send(name, parameters);
}

void WrpSocialAnalytics::LogEvent(const std::string& name, const EventParameters& dictionary) {
    send(name, dictionary.values);
}

void WrpSocialAnalytics::GDPRConsent() {
    _GDPRConcented = true;
    engine::Log::Info("WrpSocialAnalytics>> GDPRConsent was invoked");
}

void WrpSocialAnalytics::send(const std::string& name, const nlohmann::ordered_json& parameters) {
    auto* plexa = Plexa::PlexaManager::Instance();
    if (plexa && plexa->socialManager) plexa->socialManager->TrackEvent(name, parameters);
}

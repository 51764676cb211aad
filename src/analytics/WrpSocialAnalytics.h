#pragma once
// The social network's app events, handed at once to the bundle's social handler (which holds them
// until its SDK is initialised).
#include <string>

#include <nlohmann/json.hpp>

#include "analytics/EventParameters.h"
#include "analytics/SDKUnit.h"

class WrpSocialAnalytics : public SDKUnit {
public:
    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::string& parameter);
    void LogEvent(const std::string& name, const std::string& parameter, const nlohmann::ordered_json& value);
    void LogEvent(const std::string& name, const EventParameters& dictionary);
    void GDPRConsent() override;
    void OnApplicationPause(bool /*paused*/) {}
    bool Consented() const { return _GDPRConcented; }

private:
    void send(const std::string& name, const nlohmann::ordered_json& parameters);
    bool _GDPRConcented = false;
};

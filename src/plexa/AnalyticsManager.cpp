#include "plexa/AnalyticsManager.h"

#include "platform/EventAnalyticsSdk.h"
#include "plexa/RemoteConfigManager.h"

namespace Plexa {

void AnalyticsManager::TrackEvent(const std::string& eventName, const nlohmann::ordered_json& eventParam) {
    if (socialManager) socialManager->TrackEvent(eventName, eventParam);
    if (eventAnalytics) eventAnalytics->LogEvent(eventName, Convert(eventParam));
}

nlohmann::ordered_json AnalyticsManager::Convert(const nlohmann::ordered_json& eventParam) {
    if (!eventParam.is_object()) return nullptr;
    nlohmann::ordered_json converted = nlohmann::ordered_json::object();
    for (const auto& [key, value] : eventParam.items()) {
        if (value.is_number_float() || value.is_number_integer()) {
            converted[key] = value;
        } else {
            converted[key] = value.is_string() ? value.get<std::string>() : value.dump();
        }
    }
    return converted;
}

void RemoteConfigManager::SetCallback(IEventAnalyticsCallbacks* target) {
    if (eventAnalytics) eventAnalytics->SetCallback(target);
}

void RemoteConfigManager::SetDefaultConfig(const std::map<std::string, std::string>& defaults) {
    platform::EventAnalyticsSdk::SetDefaults(defaults);
}

bool RemoteConfigManager::ActivateConfig() {
    if (!eventAnalytics || !eventAnalytics->AnalyticsReady()) return false;
    return platform::EventAnalyticsSdk::ActivateFetched();
}

std::string RemoteConfigManager::GetConfigElement(const std::string& key) {
    if (!eventAnalytics || !eventAnalytics->AnalyticsReady()) return "";
    return platform::EventAnalyticsSdk::GetValue(key);
}

}  // namespace Plexa

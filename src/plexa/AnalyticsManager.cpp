/*
 * Sends one event to two independent handlers. The social one gets the parameters as they came,
 * the event-analytics one a converted copy that holds nested values as text.
 */
#include "plexa/AnalyticsManager.h"

namespace Plexa {

void AnalyticsManager::TrackEvent(const std::string& eventName, const nlohmann::ordered_json& eventParam) {
    if (socialManager) socialManager->TrackEvent(eventName, eventParam);
    if (eventAnalytics) eventAnalytics->LogEvent(eventName, Convert(eventParam));
}

nlohmann::ordered_json AnalyticsManager::Convert(const nlohmann::ordered_json& eventParam) {
    // Null means no parameters to EventAnalyticsHandler, so an array or a bare number is dropped.
    if (!eventParam.is_object()) return nullptr;
    nlohmann::ordered_json converted = nlohmann::ordered_json::object();
    for (const auto& [key, value] : eventParam.items()) {
        if (value.is_number_float() || value.is_number_integer()) {
            converted[key] = value;
        } else {
            // dump() would put quotes around a string, so strings are copied as they are; true
            // becomes "true" and [1,2] becomes "[1,2]".
            converted[key] = value.is_string() ? value.get<std::string>() : value.dump();
        }
    }
    return converted;
}

}  // namespace Plexa

#pragma once
// The social network's app events. Until the SDK is initialised (when consent is released) events are
// held, in two lists (without and with parameters), and replayed once it is; each list holds at most
// kMaxStored events, the oldest dropped first.
#include <deque>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace Plexa {

class SocialAnalyticsManager {
public:
    static constexpr std::size_t kMaxStored = 1000;
    using Parameters = nlohmann::ordered_json;  // an object, or null for none

    std::deque<std::string> storedEvent;
    std::deque<std::pair<std::string, Parameters>> storedComplexEvent;

    void CheckActivation();
    void TrackEvent(const std::string& eventName, const Parameters& eventParam);

private:
    void InitCallback();
    static void OnHideGame(bool isGameShown);
};

}  // namespace Plexa

#pragma once
// The event-analytics SDK, which also carries the remote configuration. Its dependency check answers on
// the service worker's thread, as the phone SDK's does; events go to the analytics sink as
// "event-analytics". The remote configuration is fetched over HTTP from the configured address (the
// development server's remote-configuration service) and read after it has been activated.
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

class EventAnalyticsSdk {
public:
    // The status the dependency check reports when everything is there.
    static constexpr const char* kAvailable = "Available";

    // Main thread: continuation(status) runs on the worker thread; what it hands to the dispatcher
    // reaches the game in the next frame.
    static void CheckAndFixDependenciesAsync(std::function<void(const std::string& status)> continuation);
    // Any thread.
    static void LogEvent(const std::string& name, const nlohmann::ordered_json& parameters);

    // Remote configuration. The address is a deployment setting; empty means there is nothing to fetch.
    static void SetRemoteConfigAddress(const std::string& url);
    static void SetDefaults(const std::map<std::string, std::string>& defaults);
    static void SetDeveloperMode(bool on);
    // Any thread: done(success) runs on the main thread.
    static void FetchAsync(std::function<void(bool)> done);
    // Makes the last fetched values current; false when nothing new was fetched.
    static bool ActivateFetched();
    // The current value of key, else its default, else "".
    static std::string GetValue(const std::string& key);
};

}  // namespace platform

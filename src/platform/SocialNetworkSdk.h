#pragma once
// The social network's SDK as the publisher bundle calls it: initialised once (asynchronously), then app
// activations and app events. The simulated one answers its initialisation from the service worker
// through the main-thread dispatcher and delivers every event to the analytics sink as "social".
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace platform {

class SocialNetworkSdk {
public:
    // Main thread.
    static bool IsInitialized();
    // onInit runs on the main thread once initialisation has finished (or failed: IsInitialized() says).
    // onHideGame(isGameShown) is the SDK's own screens covering the game and leaving it again.
    static void Init(std::function<void()> onInit, std::function<void(bool)> onHideGame);
    static void ActivateApp();
    static void LogAppEvent(const std::string& name, const nlohmann::ordered_json& parameters);
};

}  // namespace platform

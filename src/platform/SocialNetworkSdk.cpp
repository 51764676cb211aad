/*
 * Simulates a social network's SDK: initialisation completes after a delay in game time, while
 * activations and events go straight to the analytics sink without waiting for it.
 */
#include "platform/SocialNetworkSdk.h"

#include "engine/MainThreadDispatcher.h"
#include "engine/Static.h"
#include "platform/AnalyticsSink.h"
#include "platform/ServiceWorker.h"

namespace platform {
namespace {

// Game time a phone's SDK takes to come up.
constexpr double kInitSeconds = 0.5;

bool& initialized() {
    static engine::Static<bool> flag(engine::StaticScope::Process, "SocialNetworkSdk", false);
    return *flag;
}

}  // namespace

bool SocialNetworkSdk::IsInitialized() { return initialized(); }

void SocialNetworkSdk::Init(std::function<void()> onInit, std::function<void(bool)> /*onHideGame*/) {
    ServiceWorker::Answer(kInitSeconds, [onInit = std::move(onInit)]() mutable {
        engine::MainThreadDispatcher::Enqueue([onInit = std::move(onInit)] {
            // Set on the main thread and before the callback, so that onInit already sees
            // IsInitialized() true. An empty onInit is allowed; the flag is set regardless.
            initialized() = true;
            if (onInit) onInit();
        });
    });
}

void SocialNetworkSdk::ActivateApp() { AnalyticsSink::Write("social", "fb_mobile_activate_app", {}); }

void SocialNetworkSdk::LogAppEvent(const std::string& name, const nlohmann::ordered_json& parameters) {
    AnalyticsSink::Write("social", name, parameters);
}

}  // namespace platform

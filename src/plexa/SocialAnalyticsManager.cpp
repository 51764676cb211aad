/*
 * Sends app events to the social-network SDK, queueing them until it is initialised, when its
 * callback activates the app and replays the queues through the same TrackEvent that filled them.
 */
#include "plexa/SocialAnalyticsManager.h"

#include "engine/Time.h"
#include "platform/SocialNetworkSdk.h"
#include "plexa/PlexaLogs.h"

namespace Plexa {
namespace {

template <typename List>
void keepBounded(List& list, const char* what) {
    // Runs after every single push, so dropping one is enough: the 1001st event removes the oldest
    // and leaves 1000.
    if (list.size() <= SocialAnalyticsManager::kMaxStored) return;
    list.pop_front();
    PlexaLogs::LogWarning(std::string("SocialAnalyticsManager: too many stored ") + what + "; the oldest was dropped");
}

}  // namespace

void SocialAnalyticsManager::CheckActivation() {
    if (platform::SocialNetworkSdk::IsInitialized()) {
        platform::SocialNetworkSdk::ActivateApp();
        return;
    }
    // The callback holds a bare this, so this object must still exist when the SDK answers.
    platform::SocialNetworkSdk::Init([this] { InitCallback(); }, OnHideGame);
}

void SocialAnalyticsManager::TrackEvent(const std::string& eventName, const Parameters& eventParam) {
    if (platform::SocialNetworkSdk::IsInitialized()) {
        platform::SocialNetworkSdk::LogAppEvent(eventName, eventParam);
        return;
    }
    if (eventParam.is_null()) {
        storedEvent.push_back(eventName);
        keepBounded(storedEvent, "events");
    } else {
        storedComplexEvent.emplace_back(eventName, eventParam);
        keepBounded(storedComplexEvent, "events with parameters");
    }
}

void SocialAnalyticsManager::InitCallback() {
    // On failure the stored events stay queued, and a later CheckActivation starts the SDK again.
    if (!platform::SocialNetworkSdk::IsInitialized()) {
        PlexaLogs::LogError("Failed to initialize the social-network SDK");
        return;
    }
    platform::SocialNetworkSdk::ActivateApp();
    // Each list is emptied before its replay, because TrackEvent appends to it whenever the SDK is
    // not initialised.
    auto plain = std::move(storedEvent);
    storedEvent.clear();
    for (const auto& name : plain) TrackEvent(name, nullptr);
    auto complex = std::move(storedComplexEvent);
    storedComplexEvent.clear();
    for (const auto& [name, parameters] : complex) TrackEvent(name, parameters);
}

// Time scale 0 halts scaled game time while the game is hidden.
void SocialAnalyticsManager::OnHideGame(bool isGameShown) { engine::Time::SetTimeScale(isGameShown ? 1 : 0); }

}  // namespace Plexa

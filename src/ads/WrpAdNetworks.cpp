/*
 * Network A's methods here only log or schedule an empty action, while network B creates a
 * persistent listener object whose event strings go to the ads manager's current unit.
 */
#include "ads/WrpAdNetworks.h"

#include "ads/SDKs.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

void WrpAdNetworkA::GDPRConsent() { engine::Log::Error("AdNetworkA>> NEED TO ADD GDPRConsent"); }

void WrpAdNetworkA::showRewarded() {
    doInMainThread([] {}, 5);
}

void WrpAdNetworkB::GDPRConsent() { engine::Log::Error("AdNetworkB>> NEED ADD GDPRConsent"); }

void WrpAdNetworkB::init(const AdsInitData& /*data*/) {
    auto* object = engine::GameObject::Create("AdNetworkBListener");
    object->AddComponent<AdNetworkBListener>();
    object->DontDestroyOnLoad();
    engine::Log::Info("AdNetworkBListener was created");
}

void AdNetworkBListener::onAdNetworkBEventReceived(const std::string& text) {
    auto* sdk = SDKs::Instance();
    if (!sdk) return;
    // The cast gives null when another kind of unit is current, and the event is then dropped.
    if (auto* unit = dynamic_cast<WrpAdNetworkB*>(&sdk->AdsManager().Current())) unit->AddEvent(text);
}

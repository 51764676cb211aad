/*
 * Builds the process-wide facade and passes the player's consent on to its services. build() sets
 * up the kit and bundle objects, asks the subclass for its configuration, then makes the wrappers
 * from it. CheckGDPR() runs the consent chain at once or leaves it with the popup's protocol. The
 * chain uses the wrappers unchecked, so build() must have finished first.
 */
#include "ads/SDKs.h"

#include "crosspromo/CPAdsManager.h"
#include "crosspromo/CPConfigManager.h"
#include "crosspromo/CPFileManager.h"
#include "crosspromo/CPJSONManager.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Static.h"

// The game's side of the consent popup: its acceptance completes the consent check.
class SDKs::Protocol : public Plexa::PlexaProtocol {
public:
    explicit Protocol(std::function<void()> chain) : _chain(std::move(chain)) {}
    void GDPRPopupAccepted() override {
        if (_chain) _chain();
    }

private:
    std::function<void()> _chain;
};

std::unique_ptr<SDKs>& SDKs::instance() {
    static engine::Static<std::unique_ptr<SDKs>> facade(engine::StaticScope::Process, "SDKs");
    return *facade;
}

SDKs* SDKs::Instance() { return instance().get(); }
void SDKs::Destroy() { instance().reset(); }

void SDKs::build() {
    // The bundle finds the kit's object by its name.
    auto* kit = engine::GameObject::Create("CPKit");
    kit->AddComponent<CPFileManager>();
    kit->AddComponent<CPAdsManager>();
    kit->AddComponent<CPConfigManager>();
    kit->AddComponent<CPJSONManager>();
    auto* plexa = engine::GameObject::Create("Plexa");
    kit->SetParent(plexa);
    auto* manager = plexa->AddComponent<Plexa::PlexaManager>();
    _plexaManager = manager;
    // Both flags are set before Quillon_init(), so the manager starts with them on.
    manager->GDPR = true;
    manager->useCPKit = true;
    manager->Quillon_init();

    // This virtual call needs the finished subclass, which is why Create() calls build() after
    // construction and not from the constructor.
    Configuration configuration = Initialize();
    // An empty manager stands in when the configuration has none, because AdsManager()
    // dereferences the pointer unchecked.
    _adsManager = configuration.adsManager ? std::move(configuration.adsManager) : std::make_unique<::AdsManager>();
    _installTracking = std::make_unique<WrpInstallTracking>(configuration.installTrackingKey);
    _gameServicesIOS = std::make_unique<WrpGameServicesIOS>();
    _gameServicesAndroid = std::make_unique<WrpGameServicesAndroid>();
    _analytics = std::make_unique<WrpAnalytics>(configuration.attribution);
    if (configuration.crossPromotion) _cp = std::make_unique<WrpZandrilCP>(*configuration.crossPromotion);
    _crashReporting = std::make_unique<WrpCrashReporting>();
    engine::Log::Info("SDKs>> created");
}

void SDKs::CheckGDPR(std::function<void()> onAccepted) {
    auto chain = [this, onAccepted = std::move(onAccepted)] {
        if (onAccepted) onAccepted();
        GDPRConsent();
    };
    auto* manager = _plexaManager.get();
    // Without the manager there is no popup to wait for, so the chain runs immediately.
    if (!manager) {
        chain();
        return;
    }
    manager->Quillon_initGDPRChecking();
    if (manager->gdprManager()->ShouldAskConsent() && manager->GDPR) {
        // The manager receives a bare pointer, so this member must keep the protocol, and the
        // chain inside it, alive until the player answers.
        _protocol = std::make_unique<Protocol>(std::move(chain));
        manager->SetProtocol(_protocol.get());
        manager->ShowGDPR();
        return;
    }
    chain();
}

void SDKs::GDPRConsent() {
    _analytics->GDPRConsent();
    _installTracking->GDPRConsent();
    _adsManager->Current().GDPRConsent();
    _crashReporting->GDPRConsent();
}

/*
 * Builds the bundle's handlers on one surviving scene object and holds back the consent-dependent
 * services until consent is settled. Quillon_init must run first, since the consent check and the
 * popup use the handlers it creates. Consent then ends in one shared release step, reached
 * straight from the check or later through GrantGDPRConsent.
 */
#include "plexa/PlexaManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Static.h"
#include "engine/World.h"
#include "platform/AnalyticsSink.h"
#include "plexa/GDPRController.h"
#include "plexa/PlexaLogs.h"

namespace Plexa {
namespace {

engine::Ref<PlexaManager>& instance() {
    static engine::Static<engine::Ref<PlexaManager>> live(engine::StaticScope::World, "PlexaManager");
    return *live;
}

}  // namespace

PlexaManager* PlexaManager::Instance() { return instance().get(); }

void PlexaManager::Quillon_init() {
    // A second manager removes its own object and returns before creating any handler, so its
    // handler pointers stay null.
    if (auto* live = instance().get(); live && live != this) {
        engine::World::Destroy(&gameObject());
        return;
    }
    PlexaLogs::Log("Version " + PlexaVersion::GetVersion(), LogLevel::INFO);
    instance() = this;
    gameObject().DontDestroyOnLoad();

    socialManager = std::make_unique<SocialAnalyticsManager>();
    eventAnalyticsHandler = std::make_unique<EventAnalyticsHandler>();
    _gdprManager = std::make_unique<GDPRManager>();
    _adsManager = std::make_unique<MediationAdsHandler>();
    _attributionManager = std::make_unique<AttributionManager>();
    _debuggerManager = std::make_unique<DebugPanelManager>();
    crossPromoManager = std::make_unique<CrossPromotionKit>();
    crossPromoManager->SetEnabled(useCPKit);
    // This and the next constructor take bare pointers to handlers made above, so moving them up
    // would hand over null.
    _analyticsManager = std::make_unique<AnalyticsManager>(socialManager.get(), eventAnalyticsHandler.get());
    _remoteConfigManager = std::make_unique<RemoteConfigManager>(eventAnalyticsHandler.get());
    _popupManager = std::make_unique<PopupManager>();
    if (useCPKit) {
        engine::GameObject* kit = gameObject().Find("CPKit");
        if (!kit) PlexaLogs::LogError("PlexaManager: no CPKit child to wire");
        crossPromoManager->SetConfigManagers(kit);
    }
}

void PlexaManager::Quillon_initGDPRChecking() {
    if (_gdprManager->ShouldAskConsent()) {
        // When consent must be asked for, GDPR decides: true leaves everything unreleased until
        // the popup is accepted, false falls through and releases at once.
        _shouldShowGDPR = GDPR;
        if (GDPR) return;  // the popup will bring consent
    } else {
        _shouldShowGDPR = false;
    }
    releaseConsent();
}

void PlexaManager::releaseConsent() {
    platform::AnalyticsSink::SetPersonalDataAllowed(true);
    socialManager->CheckActivation();
    _adsManager->GrantGDPR(true);
}

void PlexaManager::ShowGDPR() {
    auto& controller = GDPRController::Instantiate();
    _gdprManager->SetHandler(this);
    GDPRManager* consent = _gdprManager.get();
    // The callback keeps a bare pointer to the consent manager owned here, so it must not fire
    // after this object is destroyed.
    GDPRController::SetClickCallback([consent] { consent->GrantConsent(); });
    controller.gameObject().SetAsLastSibling();
}

void PlexaManager::GrantGDPRConsent() {
    // Released first, so that the listener hears of consent only after the services have it.
    releaseConsent();
    if (protocol) protocol->GDPRPopupAccepted();
}

void PlexaManager::OnApplicationPause(bool pause) {
    // Resuming saves nothing; the null check covers a pause that comes before Quillon_init.
    if (!pause || !useCPKit || !crossPromoManager) return;
    engine::Log::Debug("PlexaManager>> OnApplicationPause(true): saving the cross-promotion state");
    crossPromoManager->SaveCrosspromotion();
}

// A desktop quit comes without a pause, and the display counters of the session must not be lost.
void PlexaManager::OnApplicationQuit() {
    if (!useCPKit || !crossPromoManager) return;
    crossPromoManager->SaveCrosspromotion();
}

void PlexaManager::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the surviving manager.
    if (instance().get() == this) instance() = nullptr;
}

}  // namespace Plexa

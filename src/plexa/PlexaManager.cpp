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
    // Cross-promotion kit hook: the kit (its application id, target server and format table) is created
    // here once its classes exist, and given the four components of the "CPKit" child.
    _analyticsManager = std::make_unique<AnalyticsManager>(socialManager.get(), eventAnalyticsHandler.get());
    _remoteConfigManager = std::make_unique<RemoteConfigManager>(eventAnalyticsHandler.get());
    _popupManager = std::make_unique<PopupManager>();
    if (useCPKit && !gameObject().Find("CPKit")) PlexaLogs::LogError("PlexaManager: no CPKit child to wire");
}

void PlexaManager::Quillon_initGDPRChecking() {
    if (_gdprManager->ShouldAskConsent()) {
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
    GDPRController::SetClickCallback([consent] { consent->GrantConsent(); });
    controller.gameObject().SetAsLastSibling();
}

void PlexaManager::GrantGDPRConsent() {
    releaseConsent();
    if (protocol) protocol->GDPRPopupAccepted();
}

void PlexaManager::OnApplicationPause(bool pause) {
    if (!pause || !useCPKit) return;
    engine::Log::Debug("PlexaManager>> OnApplicationPause(true): saving the cross-promotion state");
    // Cross-promotion kit hook: crossPromoManager.SaveCrosspromotion() once the kit exists.
}

void PlexaManager::OnDestroy() {
    if (instance().get() == this) instance() = nullptr;
}

}  // namespace Plexa

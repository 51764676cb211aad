#pragma once
// The publisher bundle's manager, on the scene object "Plexa" that the SDK facade creates at boot. Its
// start creates every handler of the bundle once per process and owns the consent decision: whether the
// player must be asked, the consent popup, and releasing the consent-dependent services once consent
// is settled. The manager and its handlers live for the whole process.
#include <memory>

#include "crosspromo/CrossPromotionKit.h"
#include "engine/Component.h"
#include "plexa/AnalyticsManager.h"
#include "plexa/AttributionManager.h"
#include "plexa/DebugPanelManager.h"
#include "plexa/EventAnalyticsHandler.h"
#include "plexa/GDPRManager.h"
#include "plexa/MediationAdsHandler.h"
#include "plexa/RemoteConfigManager.h"
#include "plexa/SocialAnalyticsManager.h"

namespace Plexa {

class PopupManager {
public:
    void ShowRatePopup() {}
};

class PlexaManager : public engine::Component, public GDPRHandler {
public:
    static PlexaManager* Instance();

    AdsHandler* adsManager() const { return _adsManager.get(); }
    MediationAdsHandler* mediationAdsHandler() const { return _adsManager.get(); }
    AttributionManager* attributionManager() const { return _attributionManager.get(); }
    DebugPanelManager* debuggerManager() const { return _debuggerManager.get(); }
    GDPRManager* gdprManager() const { return _gdprManager.get(); }
    PopupManager* popupManager() const { return _popupManager.get(); }
    AnalyticsManager* analyticsManager() const { return _analyticsManager.get(); }
    RemoteConfigManager* remoteConfigManager() const { return _remoteConfigManager.get(); }
    bool shouldShowGDPR() const { return _shouldShowGDPR; }

    std::unique_ptr<SocialAnalyticsManager> socialManager;
    std::unique_ptr<EventAnalyticsHandler> eventAnalyticsHandler;
    std::unique_ptr<CrossPromotionKit> crossPromoManager;
    PlexaProtocol* protocol = nullptr;
    bool useCPKit = false;
    bool GDPR = false;

    void Quillon_init();
    void Quillon_initGDPRChecking();
    void ShowGDPR();
    void SetProtocol(PlexaProtocol* listener) { protocol = listener; }
    void GrantGDPRConsent() override;

protected:
    void OnApplicationPause(bool pause) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

private:
    void releaseConsent();

    std::unique_ptr<GDPRManager> _gdprManager;
    std::unique_ptr<MediationAdsHandler> _adsManager;
    std::unique_ptr<AttributionManager> _attributionManager;
    std::unique_ptr<DebugPanelManager> _debuggerManager;
    std::unique_ptr<AnalyticsManager> _analyticsManager;
    std::unique_ptr<RemoteConfigManager> _remoteConfigManager;
    std::unique_ptr<PopupManager> _popupManager;
    bool _shouldShowGDPR = false;
};

}  // namespace Plexa

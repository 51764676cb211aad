#pragma once
// The SDK facade: the one object through which game code reaches every outside service, for the whole
// process. Callers check Instance() for null and skip their call when it is absent (the game scene
// started directly). Create<T>() builds it with the game's configuration T, in this order: the
// cross-promotion kit's object "CPKit" under the bundle's object "Plexa", the bundle's manager (started
// with consent and cross-promotion on), the configuration's ad manager (its adapter already chosen),
// then install tracking, the two game-services clients, the analytics facade and crash reporting.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ads/AdsManager.h"
#include "ads/WrpZandrilCP.h"
#include "analytics/WrpAnalytics.h"
#include "analytics/WrpCrashReporting.h"
#include "analytics/WrpGameServices.h"
#include "analytics/WrpInstallTracking.h"
#include "plexa/PlexaManager.h"

class SDKs {
public:
    // What the configuration gives the facade.
    struct Configuration {
        std::unique_ptr<::AdsManager> adsManager;
        std::string installTrackingKey;
        WrpAttribution::InitCont attribution{"", "", false};
        std::optional<ZandrilCPInitCont> crossPromotion;  // none: no square of other games
    };

    virtual ~SDKs() = default;

    // False, doing nothing, when the facade exists.
    template <typename T>
    static bool Create() {
        if (instance()) return false;
        instance() = std::make_unique<T>();
        instance()->build();
        return true;
    }
    static SDKs* Instance();
    // Drops the facade (tests, and a process that starts over).
    static void Destroy();

    ::AdsManager& AdsManager() { return *_adsManager; }
    WrpAnalytics& Analytics() { return *_analytics; }
    WrpInstallTracking& InstallTracking() { return *_installTracking; }
    WrpGameServicesAndroid& GameServicesAndroid() { return *_gameServicesAndroid; }
    WrpGameServicesIOS& GameServicesIOS() { return *_gameServicesIOS; }
    Plexa::PlexaManager* PlexaManager() const { return _plexaManager.get(); }
    // The cross-promotion wrapper; null without one.
    WrpZandrilCP* CP() const { return _cp.get(); }

    // Runs the consent check; onAccepted, then the consent fan-out, once consent is settled (at once when
    // it is not needed, else when the player accepts the popup).
    void CheckGDPR(std::function<void()> onAccepted);
    // Forwards consent to the analytics facade, install tracking, the current ad unit and crash reporting.
    void GDPRConsent();

protected:
    virtual Configuration Initialize() = 0;

private:
    class Protocol;
    static std::unique_ptr<SDKs>& instance();
    void build();

    std::unique_ptr<WrpGameServicesAndroid> _gameServicesAndroid;
    std::unique_ptr<WrpGameServicesIOS> _gameServicesIOS;
    std::unique_ptr<::AdsManager> _adsManager;
    std::unique_ptr<WrpAnalytics> _analytics;
    std::unique_ptr<WrpInstallTracking> _installTracking;
    engine::Ref<Plexa::PlexaManager> _plexaManager;
    std::unique_ptr<WrpZandrilCP> _cp;
    std::unique_ptr<WrpCrashReporting> _crashReporting;
    std::unique_ptr<Plexa::PlexaProtocol> _protocol;
};

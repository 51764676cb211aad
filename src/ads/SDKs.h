#pragma once
// The SDK facade: one object that holds every outside service for the whole process. Callers check
// Instance() for null and skip their call when the facade is absent (the game scene started directly).
// This version holds the ad manager (with the filler unit until an adapter is chosen), the analytics
// facade and the install tracking, and answers the consent check at once; the publisher bundle and the
// other wrappers join it later.
#include <functional>
#include <memory>

#include "ads/AdsManager.h"
#include "analytics/WrpAnalytics.h"
#include "analytics/WrpInstallTracking.h"

class SDKs {
public:
    // Creates the facade; a second call does nothing.
    static void Create();
    static SDKs* Instance();
    // Drops the facade (tests, and a process that starts over).
    static void Destroy();

    ::AdsManager& AdsManager() { return _adsManager; }
    WrpAnalytics& Analytics() { return _analytics; }
    WrpInstallTracking& InstallTracking() { return _installTracking; }

    // Runs the privacy-consent check; calls onAccepted once consent is given or not needed.
    void CheckGDPR(std::function<void()> onAccepted);
    // Forwards consent to every wrapped service.
    void GDPRConsent();

private:
    ::AdsManager _adsManager;
    WrpAnalytics _analytics;
    WrpInstallTracking _installTracking;
    static std::unique_ptr<SDKs>& instance();
};

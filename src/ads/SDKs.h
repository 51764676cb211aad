#pragma once
// The SDK facade: one object that holds every outside service for the whole process. Callers check
// Instance() for null and skip their call when the facade is absent (the game scene started directly).
// This first version holds the analytics facade and answers the consent check at once; the ad units,
// the publisher bundle and the other wrappers join it with the advertising subsystem.
#include <functional>
#include <memory>

#include "analytics/WrpAnalytics.h"
#include "analytics/WrpInstallTracking.h"

class SDKs {
public:
    // Creates the facade; a second call does nothing.
    static void Create();
    static SDKs* Instance();
    // Drops the facade (tests, and a process that starts over).
    static void Destroy();

    WrpAnalytics& Analytics() { return _analytics; }
    WrpInstallTracking& InstallTracking() { return _installTracking; }

    // Runs the privacy-consent check; calls onAccepted once consent is given or not needed.
    void CheckGDPR(std::function<void()> onAccepted);
    // Forwards consent to every wrapped service.
    void GDPRConsent();

private:
    WrpAnalytics _analytics;
    WrpInstallTracking _installTracking;
    static std::unique_ptr<SDKs>& instance();
};

#include "analytics/WrpInstallTracking.h"

#include "engine/Log.h"

void WrpInstallTracking::GDPRConsent() {
    _gdprConsented = true;
    engine::Log::Info("WrpInstallTracking>> GDPRConsent was invoked");
}

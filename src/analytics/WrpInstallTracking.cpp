/*
 * Passes named events, without parameters, to the analytics sink once GDPRConsent has run; events
 * logged before that are dropped, not held.
 */
#include "analytics/WrpInstallTracking.h"

#include "engine/Log.h"
#include "platform/AnalyticsSink.h"

void WrpInstallTracking::GDPRConsent() {
    _gdprConsented = true;
    engine::Log::Info("WrpInstallTracking>> GDPRConsent was invoked");
}

void WrpInstallTracking::LogEvent(const std::string& name) {
    if (_gdprConsented) platform::AnalyticsSink::Write("install-tracking", name, {});
}

#pragma once
#include <string>

#include "analytics/SDKUnit.h"

// Crash reporting: a placeholder until a crash-reporting service is connected.
class WrpCrashReporting : public SDKUnit {
public:
    void tryToInit() { _initialized = true; }
    void GDPRConsent() override {}
    void log(const std::string& /*message*/) {}

private:
    bool _initialized = false;
};

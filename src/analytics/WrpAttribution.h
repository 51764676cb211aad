#pragma once
// Attribution events; dropped (not buffered) until consent initialises the service.
#include <string>

class WrpAttribution {
public:
    void LogEvent(const std::string& name);
    void GDPRConsent() { _initialized = true; }
    bool Initialized() const { return _initialized; }

private:
    bool _initialized = false;
};

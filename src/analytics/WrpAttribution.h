#pragma once
// Attribution events, through the bundle's attribution handler. Consent initialises the service; events
// before it are dropped, not buffered.
#include <map>
#include <string>

class WrpAttribution {
public:
    struct InitCont {
        InitCont(std::string key, std::string appId, bool debug)
            : Key(std::move(key)), AppId(std::move(appId)), Debug(debug) {}
        std::string Key;    // the attribution dev key
        std::string AppId;  // the package id
        bool Debug = false;
    };

    explicit WrpAttribution(InitCont initCont) : _initCont(std::move(initCont)) {}

    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::string& parameterName);
    void LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue);
    void LogEvent(const std::string& name, const std::map<std::string, std::string>& parameters);
    void GDPRConsent();
    bool Initialized() const { return _initialized; }

private:
    InitCont _initCont;
    bool _initialized = false;
};

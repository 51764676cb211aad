#pragma once
// The event-analytics SDK's events. Until the wrapper is initialised (when the bundle's event-analytics
// handler reports its SDK ready) events are held, at most kMaxBuffered, the oldest dropped first, and
// then released in order.
#include <deque>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "analytics/EventParameters.h"
#include "analytics/SDKUnit.h"
#include "engine/Event.h"

class WrpEventAnalytics : public SDKUnit {
public:
    static constexpr std::size_t kMaxBuffered = 1000;

    struct AnalyticsEvent {
        explicit AnalyticsEvent(std::string name) : EventName(std::move(name)) {}
        AnalyticsEvent(std::string name, std::string parameterName)
            : EventName(std::move(name)), ParameterName(std::move(parameterName)) {}
        AnalyticsEvent(std::string name, std::string parameterName, std::string parameterValue)
            : EventName(std::move(name)),
              ParameterName(std::move(parameterName)),
              ParameterValue(std::move(parameterValue)) {}
        AnalyticsEvent(std::string name, nlohmann::ordered_json parameters)
            : EventName(std::move(name)), Parameters(std::move(parameters)) {}
        const std::string EventName;
        const std::optional<std::string> ParameterName;
        const std::optional<std::string> ParameterValue;
        const std::optional<nlohmann::ordered_json> Parameters;
    };

    // Follows the bundle's handler: initialised and released once its SDK is ready.
    WrpEventAnalytics();

    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::string& parameterName);
    void LogEvent(const std::string& name, const std::string& parameterName, const std::string& parameterValue);
    void LogEvent(const std::string& name, const EventParameters& dictionary);
    void init() { _initialized = true; }
    void tryToReleaseBuffer();
    void GDPRConsent() override {}
    bool Initialized() const { return _initialized; }
    std::size_t Buffered() const { return _buffer.size(); }

private:
    void sendEventOrAddInBuffer(AnalyticsEvent event);
    void forceSendEvent(const AnalyticsEvent& event);

    bool _initialized = false;
    std::deque<AnalyticsEvent> _buffer;
    engine::Subscription _ready;
};

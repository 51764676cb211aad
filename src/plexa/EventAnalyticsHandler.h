#pragma once
// The event-analytics SDK's events and its remote configuration. The SDK becomes ready asynchronously
// after start (its dependency check answers on a worker thread); events logged before are held, at most
// kMaxStored, the oldest dropped first, and replayed in order when it is. The switch to ready and the
// replay happen under one lock with LogEvent, so no event is lost or sent twice. OnReady is raised on the
// main thread once the SDK is ready.
#include <deque>
#include <mutex>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Event.h"

namespace Plexa {

class IEventAnalyticsCallbacks {
public:
    virtual ~IEventAnalyticsCallbacks() = default;
    virtual void FetchComplete() = 0;
};

class EventAnalyticsHandler {
public:
    static constexpr std::size_t kMaxStored = 1000;
    using Parameters = nlohmann::ordered_json;  // an object, or null for none

    // Starts the SDK's dependency check.
    EventAnalyticsHandler();

    // Any thread.
    void LogEvent(const std::string& eventName, const Parameters& parameters);
    void SetCallback(IEventAnalyticsCallbacks* target) { callbacks = target; }
    bool AnalyticsReady() const;
    std::size_t StoredCount() const;

    engine::Event<> OnReady;
    IEventAnalyticsCallbacks* callbacks = nullptr;

private:
    void onDependencies(const std::string& status);

    mutable std::mutex _lock;
    bool analyticsReady = false;
    std::deque<std::pair<std::string, Parameters>> storedEvent;
    std::shared_ptr<EventAnalyticsHandler*> _self;
};

}  // namespace Plexa

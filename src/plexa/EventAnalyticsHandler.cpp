/*
 * Takes events from any thread and either sends them to the SDK or queues them until the
 * dependency check has passed. The constructor starts that check, and its answer travels from the
 * worker thread through the main-thread queue to onDependencies. There the queue is emptied, the
 * remote configuration is fetched and OnReady is raised. Callbacks that can outlive the handler
 * hold a weak pointer to _self and do nothing once it has expired.
 */
#include "plexa/EventAnalyticsHandler.h"

#include "engine/MainThreadDispatcher.h"
#include "platform/EventAnalyticsSdk.h"
#include "plexa/PlexaLogs.h"

namespace Plexa {

EventAnalyticsHandler::EventAnalyticsHandler() : _self(std::make_shared<EventAnalyticsHandler*>(this)) {
    std::weak_ptr<EventAnalyticsHandler*> self = _self;
    platform::EventAnalyticsSdk::CheckAndFixDependenciesAsync([self](const std::string& status) {
        // The worker thread: the answer goes on to the main thread, where the handler, the service's
        // settings and the process's statics live (touching them here raced the main thread's resets).
        // The handler may be gone by then (a test, a process reset).
        engine::MainThreadDispatcher::Enqueue([self, status] {
            if (auto alive = self.lock(); alive && *alive) (*alive)->onDependencies(status);
        });
    });
}

void EventAnalyticsHandler::onDependencies(const std::string& status) {
    // On a failed check analyticsReady stays false: events go on being queued up to the limit, and
    // OnReady is not raised.
    if (status != platform::EventAnalyticsSdk::kAvailable) {
        PlexaLogs::LogError("Could not resolve all event-analytics dependencies: " + status);
        return;
    }
    {
        std::lock_guard<std::mutex> hold(_lock);
        analyticsReady = true;
        for (const auto& [name, parameters] : storedEvent) platform::EventAnalyticsSdk::LogEvent(name, parameters);
        storedEvent.clear();
    }
    std::weak_ptr<EventAnalyticsHandler*> self = _self;
    platform::EventAnalyticsSdk::SetDeveloperMode(true);
    platform::EventAnalyticsSdk::FetchAsync([self](bool) {
        auto alive = self.lock();
        if (alive && *alive && (*alive)->callbacks) (*alive)->callbacks->FetchComplete();
    });
    // The lock was released above, so a listener that calls LogEvent or AnalyticsReady does not
    // block on the non-recursive mutex.
    engine::MainThreadDispatcher::Enqueue([self] {
        if (auto alive = self.lock(); alive && *alive) (*alive)->OnReady.Invoke();
    });
}

void EventAnalyticsHandler::LogEvent(const std::string& eventName, const Parameters& parameters) {
    std::lock_guard<std::mutex> hold(_lock);
    if (analyticsReady) {
        platform::EventAnalyticsSdk::LogEvent(eventName, parameters);
        return;
    }
    storedEvent.emplace_back(eventName, parameters);
    // The size is tested after the push: with 1000 held, the 1001st goes in, the oldest leaves and
    // 1000 remain.
    if (storedEvent.size() > kMaxStored) {
        storedEvent.pop_front();
        PlexaLogs::LogWarning("EventAnalyticsHandler: too many stored events; the oldest was dropped");
    }
}

bool EventAnalyticsHandler::AnalyticsReady() const {
    std::lock_guard<std::mutex> hold(_lock);
    return analyticsReady;
}

std::size_t EventAnalyticsHandler::StoredCount() const {
    std::lock_guard<std::mutex> hold(_lock);
    return storedEvent.size();
}

}  // namespace Plexa

/*
 * Sends events to the bundle's event-analytics handler and buffers them until that handler is
 * ready. The constructor either releases the buffer at once or listens for the ready signal; a
 * release calls init() first and then sends what was held, oldest first. Once initialised, events
 * skip the buffer and go straight to forceSendEvent(), which turns their parameters into text.
 */
#include "analytics/WrpEventAnalytics.h"

#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "plexa/PlexaManager.h"

namespace {

Plexa::EventAnalyticsHandler* handler() {
    auto* plexa = Plexa::PlexaManager::Instance();
    return plexa ? plexa->eventAnalyticsHandler.get() : nullptr;
}

}  // namespace

WrpEventAnalytics::WrpEventAnalytics() {
    auto* events = handler();
    if (!events) return;
    auto release = [this] {
        init();
        tryToReleaseBuffer();
    };
    if (events->AnalyticsReady()) {
        release();
    } else {
        // The subscription is kept in a member because the listener captures this.
        _ready = events->OnReady.Listen(release);
    }
}

void WrpEventAnalytics::LogEvent(const std::string& name) { sendEventOrAddInBuffer(AnalyticsEvent(name)); }

void WrpEventAnalytics::LogEvent(const std::string& name, const std::string& parameterName) {
    sendEventOrAddInBuffer(AnalyticsEvent(name, parameterName));
}

void WrpEventAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                                 const std::string& parameterValue) {
    sendEventOrAddInBuffer(AnalyticsEvent(name, parameterName, parameterValue));
}

void WrpEventAnalytics::LogEvent(const std::string& name, const EventParameters& dictionary) {
    sendEventOrAddInBuffer(AnalyticsEvent(name, dictionary.values));
}

void WrpEventAnalytics::sendEventOrAddInBuffer(AnalyticsEvent event) {
    if (_initialized) {
        forceSendEvent(event);
        return;
    }
    engine::Log::Info("WrpEventAnalytics>> the event " + event.EventName + " was added to the buffer");
    _buffer.push_back(std::move(event));
    // The check follows the push, so the newest event is kept and the oldest one goes: with a
    // limit of 3, a fourth event pushes out the first.
    if (_buffer.size() > kMaxBuffered) {
        engine::Log::Warning("WrpEventAnalytics>> the buffer is full; its oldest event " + _buffer.front().EventName +
                             " was dropped");
        _buffer.pop_front();
    }
}

void WrpEventAnalytics::tryToReleaseBuffer() {
    if (!_initialized) return;
    // The events are moved out before sending, so the loop walks a local container that no other
    // method can change. clear() then puts the moved-from member into a known empty state.
    auto buffered = std::move(_buffer);
    _buffer.clear();
    for (const auto& event : buffered) forceSendEvent(event);
}

void WrpEventAnalytics::forceSendEvent(const AnalyticsEvent& event) {
    nlohmann::ordered_json parameters;  // null: no parameter list
    if (event.Parameters && event.Parameters->is_object()) {
        parameters = nlohmann::ordered_json::object();
        for (const auto& [key, value] : event.Parameters->items()) {
            // Values are sent as text: the number 5 becomes "5", and a string stays without extra
            // quotes.
            parameters[key] = value.is_string() ? value.get<std::string>() : value.dump();
        }
    } else if (event.ParameterName) {
        // The nested braces make an object with one pair; a name given without a value is sent
        // with "true".
        parameters = {{*event.ParameterName, event.ParameterValue ? *event.ParameterValue : "true"}};
    }
    try {
        if (auto* events = handler()) events->LogEvent(event.EventName, parameters);
    } catch (const std::exception&) {
        // A standard exception ends here, so one failed event does not stop the rest of the buffer
        // from being sent. The error line itself is queued for the main thread.
        engine::MainThreadDispatcher::Enqueue(
            [] { engine::Log::Error("WrpEventAnalytics>> Failure when sending an event! #kljsdfoi"); }, 0);
    }
}

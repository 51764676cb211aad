/*
 * Events go straight to the analytics sink, while remote configuration passes through three maps.
 * A fetch fills the fetched map, ActivateFetched copies it to the active one, and GetValue looks
 * there before turning to the defaults. New values therefore stay out of sight until they are
 * activated. The address has to be set before the queued fetch task runs, or the fetch reports
 * false.
 */
#include "platform/EventAnalyticsSdk.h"

#include <mutex>

#include "engine/Http.h"
#include "engine/JsonInput.h"
#include "engine/Log.h"
#include "engine/MainThreadDispatcher.h"
#include "engine/Static.h"
#include "platform/AnalyticsSink.h"
#include "platform/ServiceWorker.h"

namespace platform {
namespace {

// The configuration is a small flat document: a longer answer is not one.
constexpr std::size_t kMaxConfigBytes = 64 * 1024;

// No mutex guards these fields, which is why FetchAsync reads the address inside its queued task
// and not on the caller's thread.
struct Config {
    std::string address;
    std::map<std::string, std::string> defaults;
    std::map<std::string, std::string> fetched;
    std::map<std::string, std::string> active;
    bool hasFetched = false;
    bool developerMode = false;
};

Config& config() {
    static engine::Static<Config> shared(engine::StaticScope::Process, "EventAnalyticsSdk");
    return *shared;
}

// Strings are taken bare, since dump would keep their quotes; other values keep their JSON form,
// so 5 becomes "5" and true becomes "true".
std::string text(const nlohmann::json& value) { return value.is_string() ? value.get<std::string>() : value.dump(); }

// Both parameters are taken by value because the routine is suspended during the request, and
// references to the caller's objects could dangle by then.
engine::Routine fetch(std::string url, std::function<void(bool)> done) {
    engine::HttpRequestOptions options;
    options.connectTimeoutSeconds = 2;
    options.totalTimeoutSeconds = 4;
    options.maxBodyBytes = kMaxConfigBytes;
    auto request = engine::Http::Get(url, options);
    co_await engine::WaitForHttp(request);
    bool ok = false;
    if (request->Response().Succeeded()) {
        std::string why;
        const auto parsed = engine::ParseJson(request->Response().body, why);
        if (parsed && parsed->is_object()) {
            // The old values are cleared only once the answer has parsed as an object, so a failed
            // fetch leaves an earlier result ready to activate.
            config().fetched.clear();
            for (const auto& [key, value] : parsed->items()) config().fetched[key] = text(value);
            config().hasFetched = true;
            ok = true;
        } else {
            engine::Log::Error("EventAnalyticsSdk>> the remote configuration is not a JSON object");
        }
    } else {
        engine::Log::Info("EventAnalyticsSdk>> remote configuration not fetched: " + request->Response().ErrorText());
    }
    if (done) done(ok);
}

}  // namespace

void EventAnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(const std::string&)> continuation) {
    ServiceWorker::Answer(0, [continuation = std::move(continuation)] {
        if (continuation) continuation(kAvailable);
    });
}

void EventAnalyticsSdk::LogEvent(const std::string& name, const nlohmann::ordered_json& parameters) {
    AnalyticsSink::Write("event-analytics", name, parameters);
}

void EventAnalyticsSdk::SetRemoteConfigAddress(const std::string& url) { config().address = url; }
void EventAnalyticsSdk::SetDefaults(const std::map<std::string, std::string>& defaults) {
    config().defaults = defaults;
}
void EventAnalyticsSdk::SetDeveloperMode(bool on) { config().developerMode = on; }

void EventAnalyticsSdk::FetchAsync(std::function<void(bool)> done) {
    // HTTP and the configuration belong to the main thread; the request starts there.
    engine::MainThreadDispatcher::Enqueue(
        [done = std::move(done)]() mutable {
            const std::string url = config().address;
            if (url.empty()) {
                if (done) done(false);
                return;
            }
            // The lambda is mutable so that done can really be moved on; a const capture would be
            // copied.
            engine::MainThreadDispatcher::Enqueue(fetch(url, std::move(done)), 0);
        },
        0);
}

bool EventAnalyticsSdk::ActivateFetched() {
    if (!config().hasFetched) return false;
    // The whole map is replaced, not merged: a key absent from the latest answer falls back to its
    // default. Clearing the flag makes a second activation return false until another fetch
    // succeeds.
    config().active = config().fetched;
    config().hasFetched = false;
    return true;
}

std::string EventAnalyticsSdk::GetValue(const std::string& key) {
    // A key that is present wins even if its value is an empty string.
    if (auto it = config().active.find(key); it != config().active.end()) return it->second;
    if (auto it = config().defaults.find(key); it != config().defaults.end()) return it->second;
    return "";
}

}  // namespace platform

/*
 * Events are passed to the analytics sink only after a successful Start, and earlier ones are
 * dropped. SetDevKey has to come first, because Start compares its key with the stored one, and
 * all calls share one process-wide state.
 */
#include "platform/AttributionSdk.h"

#include "engine/Log.h"
#include "engine/Static.h"
#include "platform/AnalyticsSink.h"

namespace platform {
namespace {

struct State {
    std::string devKey;
    std::string appId;
    bool started = false;
};

State& state() {
    static engine::Static<State> shared(engine::StaticScope::Process, "AttributionSdk");
    return *shared;
}

}  // namespace

void AttributionSdk::SetDevKey(const std::string& key) { state().devKey = key; }
void AttributionSdk::SetAppId(const std::string& appId) { state().appId = appId; }

void AttributionSdk::Start(const std::string& key) {
    // The stored key is empty until it is set, so without the first test an empty key would match
    // it. A refused call leaves an earlier start in force.
    if (key.empty() || key != state().devKey) {
        engine::Log::Error("AttributionSdk>> started without its developer key");
        return;
    }
    state().started = true;
}

bool AttributionSdk::IsStarted() { return state().started; }

void AttributionSdk::TrackRichEvent(const std::string& name, const std::map<std::string, std::string>& parameters) {
    if (!state().started) return;
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) values[key] = value;
    AnalyticsSink::Write("attribution", name, values);
}

}  // namespace platform

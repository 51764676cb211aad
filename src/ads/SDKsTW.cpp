#include "ads/SDKsTW.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/JsonInput.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Statics.h"

namespace {

SDKsTW load() {
    SDKsTW config;
    const auto text = engine::Resources::ReadText("deployment.json");
    if (!text) return config;
    std::string why;
    const auto parsed = engine::ParseJson(*text, why);
    if (!parsed || !parsed->is_object()) {
        engine::Log::Error("SDKsTW>> deployment.json is not a JSON object (" + (parsed ? "another value" : why) +
                           "); using the defaults");
        return config;
    }
    const auto& json = *parsed;
    if (auto it = json.find("abTestHost"); it != json.end() && it->is_string()) config.ABTestHost = *it;
    return config;
}

// Read from the deployment asset on first use after a process reset.
SDKsTW& current() {
    static engine::Static<std::optional<SDKsTW>> config(engine::StaticScope::Process, "SDKsTW");
    if (!*config) *config = load();
    return **config;
}

}  // namespace

const SDKsTW& SDKsTW::Get() { return current(); }
void SDKsTW::Reload() { current() = load(); }
void SDKsTW::Override(const SDKsTW& config) { current() = config; }

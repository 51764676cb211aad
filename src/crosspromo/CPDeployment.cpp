/*
 * Keeps one process-wide set of server addresses, read from the bundled JSON on first use and held
 * until Reload() or Override() replaces it. A missing file, text that is not a JSON object, or a
 * key without a string value leaves the defaults in place.
 */
#include "crosspromo/CPDeployment.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "crosspromo/CPLog.h"
#include "engine/JsonInput.h"
#include "engine/Resources.h"
#include "engine/Static.h"

namespace {

CPDeployment load() {
    CPDeployment deployment;
    const auto text = engine::Resources::ReadText("deployment.json");
    if (!text) return deployment;
    std::string why;
    const auto parsed = engine::ParseJson(*text, why);
    if (!parsed || !parsed->is_object()) {
        CPLog::LogError("deployment.json is not a JSON object (" + (parsed ? "another value" : why) +
                        "); using the development server");
        return deployment;
    }
    // Each key stands alone: with only crossPromotionUrl present, PreprodUrl keeps its default.
    const auto read = [&](const char* key, std::string& out) {
        if (auto it = parsed->find(key); it != parsed->end() && it->is_string()) out = *it;
    };
    read("crossPromotionUrl", deployment.ProdUrl);
    read("crossPromotionPreprodUrl", deployment.PreprodUrl);
    return deployment;
}

// Read from the deployment asset on first use after a process reset.
CPDeployment& current() {
    static engine::Static<std::optional<CPDeployment>> deployment(engine::StaticScope::Process, "CPDeployment");
    if (!*deployment) *deployment = load();
    return **deployment;
}

}  // namespace

// The reference is to the stored object itself, so a later Reload() or Override() changes what its
// holders see.
const CPDeployment& CPDeployment::Get() { return current(); }
void CPDeployment::Reload() { current() = load(); }
void CPDeployment::Override(const CPDeployment& deployment) { current() = deployment; }

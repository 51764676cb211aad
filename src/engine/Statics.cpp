#include "engine/Statics.h"

#include "engine/World.h"

namespace engine {
namespace {

struct Entry {
    StaticScope scope;
    std::string name;
    std::function<void()> reset;
};

std::vector<Entry>& entries() {
    static std::vector<Entry> registered;
    return registered;
}

const char* scopeName(StaticScope scope) {
    switch (scope) {
        case StaticScope::Scene: return "Scene";
        case StaticScope::World: return "World";
        case StaticScope::Process: return "Process";
    }
    return "?";
}

}  // namespace

void Statics::Register(StaticScope scope, std::string name, std::function<void()> reset) {
    entries().push_back({scope, std::move(name), std::move(reset)});
}

void Statics::Reset(StaticScope scope) {
    // A reset may touch a static for the first time, which registers it: walk by index over what was there.
    for (std::size_t i = entries().size(); i-- > 0;) {
        if (entries()[i].scope > scope) continue;
        auto reset = entries()[i].reset;  // the list may grow while it runs
        reset();
    }
}

void Statics::ResetProcess() {
    World::Get().Reset();
    Reset(StaticScope::Process);
}

std::vector<std::string> Statics::Names() {
    std::vector<std::string> names;
    for (const auto& entry : entries()) names.push_back(std::string(scopeName(entry.scope)) + ":" + entry.name);
    return names;
}

}  // namespace engine

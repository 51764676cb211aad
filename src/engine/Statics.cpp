#include "engine/Statics.h"

#include <algorithm>

#include "engine/World.h"

namespace engine {
namespace {

struct Entry {
    std::uint64_t id;
    StaticScope scope;
    std::string name;
    std::function<void()> reset;
};

std::vector<Entry>& entries() {
    static std::vector<Entry> registered;
    return registered;
}

std::uint64_t& lastId() {
    static std::uint64_t id = 0;
    return id;
}

const Entry* find(std::uint64_t id) {
    auto it = std::find_if(entries().begin(), entries().end(), [id](const Entry& e) { return e.id == id; });
    return it == entries().end() ? nullptr : &*it;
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

std::uint64_t Statics::Register(StaticScope scope, std::string name, std::function<void()> reset) {
    const std::uint64_t id = ++lastId();
    entries().push_back({id, scope, std::move(name), std::move(reset)});
    return id;
}

void Statics::Unregister(std::uint64_t id) {
    std::erase_if(entries(), [id](const Entry& e) { return e.id == id; });
}

void Statics::Reset(StaticScope scope) {
    // A reset may register a static it touches for the first time, or end one: the walk goes over the
    // ids that were there and skips those gone meanwhile.
    std::vector<std::uint64_t> due;
    for (auto it = entries().rbegin(); it != entries().rend(); ++it) {
        if (it->scope <= scope) due.push_back(it->id);
    }
    for (std::uint64_t id : due) {
        const Entry* entry = find(id);
        if (!entry) continue;
        auto reset = entry->reset;  // the list may change while it runs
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

std::uint64_t statics::Register(StaticScope scope, std::string name, std::function<void()> reset) {
    return Statics::Register(scope, std::move(name), std::move(reset));
}

void statics::Unregister(std::uint64_t id) { Statics::Unregister(id); }

}  // namespace engine

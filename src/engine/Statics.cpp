#include "engine/Statics.h"

#include <algorithm>
#include <mutex>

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

// A static may be touched first on a worker thread (the dispatcher's queue, by a worker's answer) while
// the main thread touches others: the list is changed and read only under this lock. It is never held
// while a reset runs, so a reset may register or end statics of its own.
std::mutex& entriesLock() {
    static std::mutex lock;
    return lock;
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
    std::lock_guard<std::mutex> hold(entriesLock());
    const std::uint64_t id = ++lastId();
    entries().push_back({id, scope, std::move(name), std::move(reset)});
    return id;
}

void Statics::Unregister(std::uint64_t id) {
    std::lock_guard<std::mutex> hold(entriesLock());
    std::erase_if(entries(), [id](const Entry& e) { return e.id == id; });
}

void Statics::Reset(StaticScope scope) {
    // A reset may register a static it touches for the first time, or end one: the walk goes over the
    // ids that were there and skips those gone meanwhile.
    std::vector<std::uint64_t> due;
    {
        std::lock_guard<std::mutex> hold(entriesLock());
        for (auto it = entries().rbegin(); it != entries().rend(); ++it) {
            if (it->scope <= scope) due.push_back(it->id);
        }
    }
    for (std::uint64_t id : due) {
        std::function<void()> reset;  // a copy: the list may change while it runs
        {
            std::lock_guard<std::mutex> hold(entriesLock());
            const Entry* entry = find(id);
            if (!entry) continue;
            reset = entry->reset;
        }
        reset();
    }
}

void Statics::ResetProcess() {
    World::Get().Reset();
    Reset(StaticScope::Process);
}

std::vector<std::string> Statics::Names() {
    std::vector<std::string> names;
    std::lock_guard<std::mutex> hold(entriesLock());
    for (const auto& entry : entries()) names.push_back(std::string(scopeName(entry.scope)) + ":" + entry.name);
    return names;
}

std::uint64_t statics::Register(StaticScope scope, std::string name, std::function<void()> reset) {
    return Statics::Register(scope, std::move(name), std::move(reset));
}

void statics::Unregister(std::uint64_t id) { Statics::Unregister(id); }

}  // namespace engine

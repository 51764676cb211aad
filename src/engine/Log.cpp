#include "engine/Log.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Statics.h"

namespace engine {
namespace {

// The listeners, written to from any thread. A line is handed to a snapshot of the list taken under the
// lock and the listeners run outside it, so a listener may log, add or remove listeners itself. Removing
// waits until no other thread is inside the removed listener, so that its owner may go once the removal
// returns; a call on the removing thread's own stack is not waited for.
class ListenerList final : public detail::EventCoreBase {
public:
    SubscriptionId Add(Log::Listener listener) {
        std::lock_guard lock(_mutex);
        auto entry = std::make_shared<Entry>();
        entry->id = ++_lastId;
        entry->listener = std::move(listener);
        auto longer = std::make_shared<Entries>(*_entries);
        longer->push_back(std::move(entry));
        _entries = std::move(longer);
        return _lastId;
    }

    void Remove(SubscriptionId id) override {
        std::unique_lock lock(_mutex);
        auto found = std::find_if(_entries->begin(), _entries->end(), [id](const auto& e) { return e->id == id; });
        if (found == _entries->end()) return;
        const std::shared_ptr<Entry> entry = *found;
        auto shorter = std::make_shared<Entries>(*_entries);
        std::erase(*shorter, entry);
        _entries = std::move(shorter);
        entry->removed = true;
        const auto self = std::this_thread::get_id();
        _callEnded.wait(lock, [&] {
            return std::all_of(entry->callers.begin(), entry->callers.end(), [self](auto t) { return t == self; });
        });
    }

    void Deliver(LogLevel level, const std::string& line) {
        std::shared_ptr<const Entries> snapshot;
        {
            std::lock_guard lock(_mutex);
            snapshot = _entries;
        }
        const auto self = std::this_thread::get_id();
        for (const auto& entry : *snapshot) {
            {
                std::lock_guard lock(_mutex);
                if (entry->removed) continue;
                entry->callers.push_back(self);
            }
            entry->listener(level, line);
            {
                std::lock_guard lock(_mutex);
                entry->callers.erase(std::find(entry->callers.begin(), entry->callers.end(), self));
            }
            _callEnded.notify_all();
        }
    }

private:
    struct Entry {
        SubscriptionId id = 0;
        Log::Listener listener;
        bool removed = false;                  // under the lock
        std::vector<std::thread::id> callers;  // under the lock: the threads running it now
    };
    using Entries = std::vector<std::shared_ptr<Entry>>;

    std::mutex _mutex;
    std::condition_variable _callEnded;
    std::shared_ptr<const Entries> _entries = std::make_shared<Entries>();  // replaced, never changed
    SubscriptionId _lastId = 0;
};

struct LogState {
    LogState() : _registration(Statics::Register(StaticScope::Process, "Log", [this] { consoleLevel = kDefault; })) {}
    ~LogState() { Statics::Unregister(_registration); }
    LogState(const LogState&) = delete;
    LogState& operator=(const LogState&) = delete;

    static constexpr LogLevel kDefault = LogLevel::Info;
    // The listeners stay through a reset: they belong to their handles.
    const std::shared_ptr<ListenerList> listeners = std::make_shared<ListenerList>();
    std::atomic<LogLevel> consoleLevel = kDefault;

private:
    std::uint64_t _registration;
};

LogState& state() {
    static LogState s;
    return s;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    const std::string line(message);
    if (level >= state().consoleLevel) {
        std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.c_str());
    }
    state().listeners->Deliver(level, line);
}

Subscription Log::Listen(Listener listener) {
    const SubscriptionId id = AddListener(std::move(listener));
    return Subscription(std::weak_ptr<detail::EventCoreBase>(state().listeners), id);
}
SubscriptionId Log::AddListener(Listener listener) { return state().listeners->Add(std::move(listener)); }
void Log::RemoveListener(SubscriptionId id) { state().listeners->Remove(id); }
void Log::SetConsoleLevel(LogLevel level) { state().consoleLevel = level; }
LogLevel Log::ConsoleLevel() { return state().consoleLevel; }

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

}  // namespace engine

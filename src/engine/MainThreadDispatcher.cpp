#include "engine/MainThreadDispatcher.h"

#include <deque>
#include <mutex>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Statics.h"

namespace engine {
namespace {

struct Entry {
    Routine routine;
    double delaySeconds = 0;
};

// The only structure shared between threads. Not an engine::Static value: a reset must clear it under
// its lock, since a worker may be posting at that moment.
struct Queue {
    std::mutex lock;
    std::deque<Entry> entries;
};

Queue& queue() {
    static Queue shared;
    static const bool registered = [] {
        Statics::Register(StaticScope::World, "MainThreadDispatcher queue", [] {
            std::lock_guard<std::mutex> hold(shared.lock);
            shared.entries.clear();
        });
        return true;
    }();
    (void)registered;
    return shared;
}

Ref<MainThreadDispatcher>& instance() {
    static Static<Ref<MainThreadDispatcher>> live(StaticScope::World, "MainThreadDispatcher");
    return *live;
}

Routine runAction(std::function<void()> action) {
    action();
    co_return;
}

}  // namespace

MainThreadDispatcher* MainThreadDispatcher::Instance() {
    if (auto* live = instance().get()) return live;
    Log::Info("MainThreadDispatcher>> no dispatcher exists in the scene");
    return nullptr;
}

MainThreadDispatcher& MainThreadDispatcher::Ensure() {
    if (auto* live = instance().get()) return *live;
    auto* object = GameObject::Create("MainThreadDispatcher");
    object->DontDestroyOnLoad();
    return *object->AddComponent<MainThreadDispatcher>();
}

void MainThreadDispatcher::Enqueue(Routine routine, double delaySeconds) {
    auto& shared = queue();
    std::lock_guard<std::mutex> hold(shared.lock);
    shared.entries.push_back({std::move(routine), delaySeconds});
}

void MainThreadDispatcher::Enqueue(std::function<void()> action, double delaySeconds) {
    Enqueue(runAction(std::move(action)), delaySeconds);
}

std::size_t MainThreadDispatcher::Pending() {
    auto& shared = queue();
    std::lock_guard<std::mutex> hold(shared.lock);
    return shared.entries.size();
}

void MainThreadDispatcher::Awake() {
    if (!instance()) instance() = this;
}

void MainThreadDispatcher::Update() {
    if (instance().get() != this) return;
    auto& shared = queue();
    // One entry at a time, the lock released while it runs: an entry that queues more work (from this
    // thread or another) neither blocks nor waits for the next frame.
    for (;;) {
        Entry entry;
        {
            std::lock_guard<std::mutex> hold(shared.lock);
            if (shared.entries.empty()) return;
            entry = std::move(shared.entries.front());
            shared.entries.pop_front();
        }
        if (entry.delaySeconds < 0.01) {
            StartRoutine(std::move(entry.routine));
        } else {
            StartRoutine(afterDelay(std::move(entry.routine), entry.delaySeconds));
        }
    }
}

void MainThreadDispatcher::OnDestroy() {
    if (instance().get() == this) instance() = nullptr;
}

Routine MainThreadDispatcher::afterDelay(Routine routine, double delaySeconds) {
    co_await WaitForSeconds(delaySeconds);
    co_await std::move(routine);
}

}  // namespace engine

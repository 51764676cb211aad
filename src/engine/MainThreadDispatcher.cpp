#include "engine/MainThreadDispatcher.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SessionTap.h"
#include "engine/Statics.h"
#include "engine/Time.h"

namespace engine {
namespace {

constexpr double kTimeEpsilon = 1e-9;
// A ticket's work runs on a simulated service's thread and takes moments; one that is still not done
// after this long is stuck behind something else, and its frame goes on without it.
constexpr auto kLongestWait = std::chrono::seconds(2);

struct Entry {
    Routine routine;
    double delaySeconds = 0;
};

struct Ticket {
    double due = 0;
    long long reservedInFrame = 0;
    bool done = false;
    bool late = false;  // waited for once in vain: answered in the first frame after it is done
    std::vector<Entry> entries;
};

// The only structure shared between threads. Not an engine::Static value: a reset must clear it under
// its lock, since a worker may be posting at that moment. Ticket numbers go on across resets, so that
// a late scope of an old ticket never finds a new one.
struct Queue {
    std::mutex lock;
    std::condition_variable ticketDone;
    std::deque<Entry> entries;
    std::map<std::uint64_t, Ticket> tickets;
    std::uint64_t lastTicket = 0;
};

Queue& queue() {
    static Queue shared;
    static const bool registered = [] {
        Statics::Register(StaticScope::World, "MainThreadDispatcher queue", [] {
            std::lock_guard<std::mutex> hold(shared.lock);
            shared.entries.clear();
            shared.tickets.clear();
        });
        return true;
    }();
    (void)registered;
    return shared;
}

thread_local std::uint64_t openTicket = 0;

Ref<MainThreadDispatcher>& instance() {
    static Static<Ref<MainThreadDispatcher>> live(StaticScope::World, "MainThreadDispatcher");
    return *live;
}

Routine runAction(std::function<void()> action) {
    action();
    co_return;
}

bool isDue(std::uint64_t number, const Ticket& ticket) {
    if (ticket.reservedInFrame >= Time::FrameCount()) return false;
    SessionTap* tap = SessionTap::Installed();
    if (tap && tap->SuppliesAnswers()) return tap->AnswerDueAt(Time::FrameCount(), number);
    return Time::TimeSinceStart() + kTimeEpsilon >= ticket.due;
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
    if (openTicket == 0) {
        shared.entries.push_back({std::move(routine), delaySeconds});
        return;
    }
    // The ticket is gone after a reset: its answer belongs to a world that has ended.
    if (auto it = shared.tickets.find(openTicket); it != shared.tickets.end()) {
        it->second.entries.push_back({std::move(routine), delaySeconds});
    }
}

void MainThreadDispatcher::Enqueue(std::function<void()> action, double delaySeconds) {
    Enqueue(runAction(std::move(action)), delaySeconds);
}

std::size_t MainThreadDispatcher::Pending() {
    auto& shared = queue();
    std::lock_guard<std::mutex> hold(shared.lock);
    std::size_t pending = shared.entries.size();
    for (const auto& [number, ticket] : shared.tickets) pending += ticket.done ? ticket.entries.size() : 1;
    return pending;
}

std::uint64_t MainThreadDispatcher::Reserve(double delaySeconds) {
    auto& shared = queue();
    std::lock_guard<std::mutex> hold(shared.lock);
    const std::uint64_t number = ++shared.lastTicket;
    Ticket& ticket = shared.tickets[number];
    ticket.due = Time::TimeSinceStart() + (delaySeconds < 0.01 ? 0 : delaySeconds);
    ticket.reservedInFrame = Time::FrameCount();
    return number;
}

MainThreadDispatcher::TicketScope::TicketScope(std::uint64_t ticket) : _ticket(ticket), _outer(openTicket) {
    openTicket = ticket;
}

MainThreadDispatcher::TicketScope::~TicketScope() {
    openTicket = _outer;
    auto& shared = queue();
    {
        std::lock_guard<std::mutex> hold(shared.lock);
        if (auto it = shared.tickets.find(_ticket); it != shared.tickets.end()) it->second.done = true;
    }
    shared.ticketDone.notify_all();
}

void MainThreadDispatcher::Awake() {
    if (!instance()) instance() = this;
}

void MainThreadDispatcher::start(Routine routine, double delaySeconds) {
    if (delaySeconds < 0.01) {
        StartRoutine(std::move(routine));
    } else {
        StartRoutine(afterDelay(std::move(routine), delaySeconds));
    }
}

void MainThreadDispatcher::Update() {
    if (instance().get() != this) return;
    auto& shared = queue();
    // One entry at a time, the lock released while it runs: an entry that queues more work (from this
    // thread or another) neither blocks nor waits for the next frame. The due tickets follow, in the
    // order they were reserved.
    for (;;) {
        std::vector<Entry> entries;
        std::uint64_t answered = 0;
        bool late = false;
        {
            std::unique_lock<std::mutex> hold(shared.lock);
            if (!shared.entries.empty()) {
                entries.push_back(std::move(shared.entries.front()));
                shared.entries.pop_front();
            } else {
                auto due = shared.tickets.begin();
                while (due != shared.tickets.end() &&
                       ((due->second.late && !due->second.done) || !isDue(due->first, due->second)))
                    ++due;
                if (due == shared.tickets.end()) return;
                const std::uint64_t number = due->first;
                const bool arrived = shared.ticketDone.wait_for(hold, kLongestWait, [&] {
                    auto it = shared.tickets.find(number);
                    return it == shared.tickets.end() || it->second.done;
                });
                auto it = shared.tickets.find(number);
                if (it == shared.tickets.end()) continue;
                if (!arrived) {
                    it->second.late = true;
                    late = true;
                } else {
                    answered = number;
                    entries = std::move(it->second.entries);
                    shared.tickets.erase(it);
                }
            }
        }
        if (late) {
            Log::Warning("MainThreadDispatcher>> an answer due in frame " + std::to_string(Time::FrameCount()) +
                         " is late; it comes in the first frame after its work is done");
            continue;
        }
        if (answered != 0) {
            if (SessionTap* tap = SessionTap::Installed()) tap->AnswerTaken(Time::FrameCount(), answered);
        }
        for (Entry& entry : entries) start(std::move(entry.routine), entry.delaySeconds);
    }
}

long long MainThreadDispatcher::FramesToPass() const {
    if (instance().get() != this) return kEveryFrame;
    auto& shared = queue();
    std::lock_guard<std::mutex> hold(shared.lock);
    return shared.entries.empty() && shared.tickets.empty() ? kEveryFrame : 0;
}

void MainThreadDispatcher::OnDestroy() {
    if (instance().get() == this) instance() = nullptr;
}

Routine MainThreadDispatcher::afterDelay(Routine routine, double delaySeconds) {
    co_await WaitForSeconds(delaySeconds);
    co_await std::move(routine);
}

}  // namespace engine

#include "platform/ServiceWorker.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/MainThreadDispatcher.h"
#include "engine/Statics.h"

namespace platform {
namespace {

class Worker {
public:
    Worker() : _thread([this] { run(); }) {}
    ~Worker() {
        {
            std::lock_guard<std::mutex> hold(_lock);
            _stopping = true;
        }
        _wake.notify_all();
        _thread.join();
    }

    void Post(std::function<void()> job, std::uint64_t ticket) {
        {
            std::lock_guard<std::mutex> hold(_lock);
            _jobs.push_back({_generation, ticket, std::move(job)});
        }
        _wake.notify_all();
    }

    void Drain() {
        std::unique_lock<std::mutex> hold(_lock);
        _idle.wait(hold, [this] { return _jobs.empty() && !_busy; });
    }

    void Forget() {
        Drain();
        std::lock_guard<std::mutex> hold(_lock);
        ++_generation;
    }

private:
    struct Job {
        unsigned generation;
        std::uint64_t ticket;  // 0: none
        std::function<void()> run;
    };

    void run() {
        std::unique_lock<std::mutex> hold(_lock);
        for (;;) {
            _wake.wait(hold, [this] { return _stopping || !_jobs.empty(); });
            // At the process's end what is still queued is dropped: its answers could only reach services
            // that are being torn down around it.
            if (_stopping) return;
            Job job = std::move(_jobs.front());
            _jobs.pop_front();
            const bool current = job.generation == _generation;
            _busy = true;
            hold.unlock();
            {
                // A dropped job closes its ticket all the same, so that no frame waits for it.
                std::optional<engine::MainThreadDispatcher::TicketScope> answering;
                if (job.ticket) answering.emplace(job.ticket);
                if (current) job.run();
            }
            hold.lock();
            _busy = false;
            _idle.notify_all();
        }
    }

    std::mutex _lock;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<Job> _jobs;
    unsigned _generation = 0;
    bool _busy = false;
    bool _stopping = false;
    std::thread _thread;
};

Worker& worker() {
    // The jobs answer through the dispatcher's queue: made first, it is destroyed after the worker at the
    // process's end, so a job that runs while the worker stops never reaches a queue that is gone.
    static const std::size_t queueReady = engine::MainThreadDispatcher::Pending();
    (void)queueReady;
    static Worker shared;
    static const bool registered = [] {
        engine::Statics::Register(engine::StaticScope::Process, "ServiceWorker", [] { shared.Forget(); });
        return true;
    }();
    (void)registered;
    return shared;
}

}  // namespace

void ServiceWorker::Post(std::function<void()> job) { worker().Post(std::move(job), 0); }

void ServiceWorker::Answer(double delaySeconds, std::function<void()> job) {
    Worker& shared = worker();
    shared.Post(std::move(job), engine::MainThreadDispatcher::Reserve(delaySeconds));
}
void ServiceWorker::Drain() { worker().Drain(); }

}  // namespace platform

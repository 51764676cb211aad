#pragma once
// The thread on which the simulated outside services do their work, as a phone SDK does on its own
// threads: a job posted here runs off the main thread and hands its result back through the main-thread
// dispatcher. A process reset drops the jobs of the run before it, so no late answer reaches the next.
#include <functional>

namespace platform {

class ServiceWorker {
public:
    // Any thread: runs job on the worker thread.
    static void Post(std::function<void()> job);
    // Blocks until every job posted so far has run (tests, and a run that ends).
    static void Drain();
};

}  // namespace platform

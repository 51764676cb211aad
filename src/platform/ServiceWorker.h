#pragma once
// The thread on which the simulated outside services do their work, as a phone SDK does on its own
// threads: a job posted here runs off the main thread and hands its result back through the main-thread
// dispatcher. A process reset drops the jobs of the run before it, so no late answer reaches the next.
#include <functional>

namespace platform {

class ServiceWorker {
public:
    // Any thread: runs job on the worker thread; what it hands to the dispatcher arrives whenever it does.
    static void Post(std::function<void()> job);
    // Main thread: runs job on the worker thread as the answer to a request made now. What it hands to
    // the dispatcher reaches the game in the first frame after this one once delaySeconds of game time
    // have passed (MainThreadDispatcher tickets), so a seeded run gets its answers in the same frames
    // every time.
    static void Answer(double delaySeconds, std::function<void()> job);
    // Blocks until every job posted so far has run (tests, and a run that ends).
    static void Drain();
};

}  // namespace platform

#pragma once
// Work that other threads hand to the main thread. Any thread may Enqueue; the dispatcher's component
// (one object kept across scene loads) runs the queue every frame, oldest first, and an entry queued
// while the queue runs is run in the same frame. An entry with a delay of 0.01 seconds or more starts
// after that much scaled game time, so it waits while the game stands still.
//
// Answers of work done on another thread can be tied to the frame clock: the main thread Reserves a
// ticket when it hands the work over, and what the work Enqueues inside a TicketScope of that ticket
// waits for it. The ticket is answered in the first frame after the one it was reserved in whose game
// time has reached its due time (with a session tap that supplies answers, in the tap's frame); that
// frame waits for the work to finish if it has not yet. So the answer reaches the game in a frame the
// simulation chose, however the threads happened to run.
#include <cstdint>
#include <functional>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {

class MainThreadDispatcher : public Component {
public:
    // The live dispatcher; null (and an information line) when none exists.
    static MainThreadDispatcher* Instance();
    // Creates the dispatcher's object, kept across scene loads, unless one exists; returns the live one.
    static MainThreadDispatcher& Ensure();

    // Any thread.
    static void Enqueue(Routine routine, double delaySeconds);
    static void Enqueue(std::function<void()> action, double delaySeconds = 0);
    // Entries waiting for the next frame, those of open tickets included (any thread).
    static std::size_t Pending();

    // Main thread: a ticket due after delaySeconds of scaled game time from now (the tickets of a
    // session are numbered from 1 in the order they are reserved).
    static std::uint64_t Reserve(double delaySeconds);
    // Any thread: while it is open, what this thread Enqueues belongs to the ticket; closing it says the
    // ticket's work is done. A ticket's scope is opened once.
    class TicketScope {
    public:
        explicit TicketScope(std::uint64_t ticket);
        ~TicketScope();
        TicketScope(const TicketScope&) = delete;
        TicketScope& operator=(const TicketScope&) = delete;

    private:
        std::uint64_t _ticket;
        std::uint64_t _outer;
    };

protected:
    void Awake() override;
    void Update() override;
    // With nothing queued and no ticket out, a frame of the dispatcher does nothing; a thread that
    // queues work while frames are passed finds it run in the next computed frame, as any frame might.
    long long FramesToPass() const override;
    void OnDestroy() override;

private:
    static Routine afterDelay(Routine routine, double delaySeconds);
    void start(Routine routine, double delaySeconds);
};

}  // namespace engine

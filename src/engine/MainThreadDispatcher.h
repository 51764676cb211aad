#pragma once
// Work that other threads hand to the main thread. Any thread may Enqueue; the dispatcher's component
// (one object kept across scene loads) runs the queue every frame, oldest first, and an entry queued
// while the queue runs is run in the same frame. An entry with a delay of 0.01 seconds or more starts
// after that much scaled game time, so it waits while the game stands still.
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
    // Entries waiting for the next frame (any thread).
    static std::size_t Pending();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static Routine afterDelay(Routine routine, double delaySeconds);
};

}  // namespace engine

#pragma once
// Timed routines as C++20 coroutines. A routine is started on a component (Component::StartRoutine),
// runs at once up to its first co_await, and is then resumed by the world once per frame (or fixed step)
// when what it waits for has come:
//
//   engine::Routine Box::toRunNextBox() {
//       co_await engine::WaitForSeconds(0.5f);   // scaled game time; frozen while the time scale is 0
//       co_await engine::NextFrame();
//       co_await engine::NextFrameWhen([this] { return _ready; });  // polls without resuming
//       co_await otherRoutine();                  // runs a nested routine to its end
//   }
//
// A routine ends when its body returns, when it is stopped by name, or when its component's object is
// deactivated or destroyed. Disabling the component alone does not stop it.
//
// An exception that leaves a routine ends it. A nested routine's exception goes on at the parent's
// co_await, so the parent never carries on as if the step had worked: it may catch it there, or it
// ends as well. The outermost routine logs "Routine '<name>' failed: <what>" once; the game goes on.
#include <array>
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

struct RoutineState;

namespace detail {
// The memory of routines' coroutine frames. Late in a game a throw starts two or three short routines
// (a landing, a reset, a price label) on each of dozens of stages every fraction of a second, all of a
// few sizes: a frame that ends is kept for the next one of its size rather than handed back to the heap.
void* AllocateFrame(std::size_t size);
void FreeFrame(void* frame, std::size_t size) noexcept;
}  // namespace detail

// A piece of state that routines wait on with NextFrameWhen(predicate, watched...): whoever changes
// the state calls Changed(). Such a predicate is asked in the frame after the wait begins and from then
// on only in frames after a change of what it watches, so a fast-forward may pass the frames in between;
// the predicate must therefore read nothing but the state it names. Copies share one count.
class Watched {
public:
    void Changed() { ++*_version; }
    std::shared_ptr<const std::uint64_t> Version() const { return _version; }

private:
    std::shared_ptr<std::uint64_t> _version = std::make_shared<std::uint64_t>(0);
};

struct WaitCondition {
    enum class Kind { None, NextFrame, ScaledTime, RealTime, FixedStep, Predicate };
    Kind kind = Kind::None;
    long long afterFrame = 0;  // resume only in a frame after this one
    double until = 0;          // scaled or unscaled time to reach
    // A wait given in single precision is met in single precision: the time waited since `since`,
    // rounded to a float, reaches `singleSeconds`.
    bool singlePrecision = false;
    double since = 0;
    float singleSeconds = 0;
    long long afterFixedStep = 0;  // resume after this fixed step
    std::function<bool()> predicate;
    // What a predicate watches, each with the count it saw when the predicate was last asked; until it
    // has been asked in this wait, it is asked.
    struct WatchedCount {
        std::shared_ptr<const std::uint64_t> count;
        std::uint64_t seen = 0;
    };
    std::vector<WatchedCount> watched;
    bool asked = false;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* root = nullptr;
        std::coroutine_handle<> continuation;  // the routine that awaits this one, if nested
        std::exception_ptr failure;            // a nested routine's exception, for its parent
        static void* operator new(std::size_t size) { return detail::AllocateFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept { detail::FreeFrame(frame, size); }
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(other._handle) { other._handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // Awaiting a routine runs it as a nested step of the awaiting one.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        template <typename P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept;
        void await_resume() const {
            if (child && child.promise().failure) std::rethrow_exception(child.promise().failure);
        }
    };
    NestedAwaiter operator co_await() & { return {_handle}; }
    NestedAwaiter operator co_await() && { return {_handle}; }

    Handle handle() const { return _handle; }

private:
    explicit Routine(Handle h) : _handle(h) {}
    Handle _handle;
};

// The scheduler's record of one started routine.
struct RoutineState {
    std::string name;
    Routine body;
    std::coroutine_handle<> current;  // innermost routine to resume
    WaitCondition wait;
    bool done = false;
    bool stopped = false;
    bool running = false;
    class Component* owner = nullptr;
};

namespace detail {
// Starts a new wait of the routine, from this frame on; the caller fills in what it waits for.
WaitCondition& SetWait(RoutineState& state, WaitCondition::Kind kind);
// Set whenever a routine starts to wait for a fixed step, so that the world need not look through
// every routine at each fixed step when none waits for one; the world clears it when it has looked.
bool& FixedStepWaitSet();
}  // namespace detail

template <typename P>
std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(std::coroutine_handle<P> parent) noexcept {
    auto& childPromise = child.promise();
    childPromise.root = parent.promise().root;
    childPromise.continuation = parent;
    childPromise.root->current = child;
    return child;
}

// Awaitables. Each suspends the whole routine chain until its condition holds.
struct WaitAwaiterBase {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

struct NextFrame : WaitAwaiterBase {
    void await_suspend(Routine::Handle h) const;
};

// Waits that land on a frame boundary end in that frame. A float wait is compared as a float: 0.4f is a
// little more than 0.4 in double, and measured in double it would end a frame late.
struct WaitForSeconds : WaitAwaiterBase {
    explicit WaitForSeconds(double duration) : seconds(duration) {}
    explicit WaitForSeconds(float duration) : seconds(duration), singlePrecision(true) {}
    explicit WaitForSeconds(int duration) : seconds(duration) {}
    void await_suspend(Routine::Handle h) const;
    double seconds;
    bool singlePrecision = false;
};

struct WaitForSecondsRealtime : WaitAwaiterBase {
    explicit WaitForSecondsRealtime(double duration) : seconds(duration) {}
    explicit WaitForSecondsRealtime(float duration) : seconds(duration), singlePrecision(true) {}
    explicit WaitForSecondsRealtime(int duration) : seconds(duration) {}
    void await_suspend(Routine::Handle h) const;
    double seconds;
    bool singlePrecision = false;
};

struct WaitForFixedUpdate : WaitAwaiterBase {
    void await_suspend(Routine::Handle h) const;
};

struct WaitUntil : WaitAwaiterBase {
    explicit WaitUntil(std::function<bool()> condition) : predicate(std::move(condition)) {}
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) const;
    std::function<bool()> predicate;
};

// Resumes in the first later frame in which the predicate holds. The world evaluates the predicate once
// a frame without resuming the routine, so a routine that would otherwise poll every frame costs little
// while it waits. Unlike WaitUntil it never continues in the frame it was awaited in.
struct NextFrameWhen : WaitUntil {
    using WaitUntil::WaitUntil;
    // A predicate of the named state only (see Watched).
    static constexpr std::size_t kMostWatched = 4;
    template <typename... State>
    requires(sizeof...(State) > 0 && sizeof...(State) <= kMostWatched && (std::is_same_v<State, Watched> && ...))
        NextFrameWhen(std::function<bool()> condition, const State&... state)
        : WaitUntil(std::move(condition)), watched{&state...}, watchedCount(sizeof...(State)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    // The awaitable lasts as long as its co_await, within the lives of the state it names; the wait
    // shares the counts themselves. Held in place: a routine waits like this every few frames.
    std::array<const Watched*, kMostWatched> watched{};
    std::size_t watchedCount = 0;
};

struct WaitWhile : WaitUntil {
    explicit WaitWhile(std::function<bool()> condition) : WaitUntil([p = std::move(condition)] { return !p(); }) {}
};

}  // namespace engine

#pragma once
// The one world: root objects, every component in creation order, the started routines, and the frame
// loop that drives them. Frame order: the frame's input taken in, finished HTTP requests handed over,
// Start of new components, fixed steps (FixedUpdate, then fixed-step waits, none or several a frame),
// Update, routines, LateUpdate, then the end of the frame: deferred destruction and a requested scene
// load. Backends inject input before Frame() and render after it.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/PhaseList.h"
#include "engine/Time.h"

namespace engine {

class World {
public:
    static World& Get();

    // Runs one frame of unscaledDelta real seconds (capped at Time::MaximumDeltaTime()).
    void Frame(double unscaledDelta);
    // Fast-forward: passes up to maxFrames frames of unscaledDelta seconds in which nothing is due and
    // returns how many. The clock moves exactly as Frame() would move it, frame by frame, so every wait
    // still ends in the frame it would have ended in; that frame is left to Frame(). A frame is passed
    // only when nothing could act in it: no component starts or updates, every routine waits for a time,
    // and no input, HTTP answer, main-thread job, destruction, wake-up or scene load is waiting.
    long long PassIdleFrames(double unscaledDelta, long long maxFrames);
    // What held the frames up the last time a fast-forward found none to pass: "routine '<name>' (<wait>)",
    // "component <type> (<phase>)", or what else was waiting ("input", "start", ...); empty when it passed
    // some. Put into words only when asked, so that finding out why a game passes few costs the loop nothing.
    std::string IdleBlocker() const;
    // Every routine that would hold frames up now, put into words as IdleBlocker puts one: what stands
    // behind the first one found.
    std::vector<std::string> RoutinesHoldingFrames() const;

    // Deferred to the end of the frame; destroying twice is harmless.
    static void Destroy(GameObject* object);
    static void Destroy(Component* component);

    // Application events, sent to the components of active objects.
    void SendApplicationPause(bool paused);
    // Sends OnApplicationQuit, then destroys every object (OnDisable, OnDestroy).
    void Shutdown();
    // The debug-window pass, called by a backend after rendering.
    void CallOverlay();

    // Destroys everything at once, then resets every World and Scene static (Statics.h): time, input,
    // the scene list, application state, found instances.
    void Reset();

    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return _roots; }
    // The first in creation order. The components of each type asked for are kept in a list of their
    // own from the first question on, so that a question costs no walk over every component.
    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        static_assert(std::is_base_of_v<Component, T>);
        for (Component* c : componentsOfType(typeid(T), &GameObject::isA<T>)) {
            if (c->IsDestroyed()) continue;
            if (!includeInactive && !c->gameObject().ActiveInHierarchy()) continue;
            return static_cast<T*>(c);
        }
        return nullptr;
    }
    std::size_t ComponentCount() const;
    std::size_t RoutineCount() const;

    // While a scope is open, Awake and OnEnable of newly added components wait until the outermost
    // scope closes, so that a whole built tree exists before any of it wakes up.
    class BuildScope {
    public:
        BuildScope();
        ~BuildScope();
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;
    };

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    World() = default;
    void registerComponent(Component* component);
    // A record for a routine about to start: one of an ended routine when there is one, which keeps the
    // memory of its name and wait lists, or a new one.
    std::shared_ptr<RoutineState> newRoutineState();
    void registerRoutine(std::shared_ptr<RoutineState> state);
    void wake(Component& component);
    // Lists a component in the phases it may now act in; called whenever it may have come on.
    void enlist(Component& component);
    static bool inPhase(const Component& component, std::uint8_t phase);
    void runPhase(PhaseList& list, std::uint8_t phase, void (Component::*call)());
    void resumeRoutines(bool fixedPhase);
    // How many coming frames could be passed as far as the components go (PassIdleFrames has asked the
    // routines): 0 when anything may act in the next frame; fills _passing with the updating components
    // that compute them.
    long long framesToPass();
    // Whether the routine lets frames pass: it has ended, waits for a time, or waits on named state
    // that has not changed.
    static bool routineWaitsForTime(const RoutineState& state);
    static void advanceClock(Time::State& t, double unscaledDelta);
    static bool fixedStepDue(const Time::State& t);
    static void resume(const std::shared_ptr<RoutineState>& state);
    static void stopRoutine(RoutineState& state);
    void endOfFrame();
    void destroyNow(GameObject& object);
    void destroyNow(Component& component);
    void destroyRoots(bool keepSurvivors);
    void sweep();
    std::vector<Component*> _passing;
    // What held the frames up when they were last asked for, asked first next time.
    std::size_t _blockingRoutine = 0;
    Ref<Component> _blockingComponent;
    std::uint8_t _blockingPhase = 0;
    enum class Hold : std::uint8_t {
        Nothing,
        InFrame,
        Building,
        Destroying,
        Waking,
        Starting,
        Input,
        Http,
        MainThread,
        SceneLoad,
        Routine,
        Component
    };
    Hold worldHold() const;        // what holds every frame up whatever the routines and components say
    Hold _heldBy = Hold::Nothing;  // what the last ask found, put into words by IdleBlocker()
    const std::vector<Component*>& componentsOfType(const std::type_info& type,
                                                    bool (*isOfType)(const Component&)) const;

    std::vector<std::unique_ptr<GameObject>> _roots;
    std::vector<Component*> _components;  // creation order; null where destroyed until the sweep
    struct TypeIndex {
        const std::type_info* type;  // by address: comparing type names is what the index saves
        bool (*isOfType)(const Component&);
        std::vector<Component*> members;  // creation order, the living only
    };
    mutable std::vector<TypeIndex> _typeIndexes;
    std::uint64_t _nextOrder = 0;
    bool _destroyedSinceSweep = false;
    std::size_t _routinesEnded = 0;  // since the last sweep of the routines, still listed
    PhaseList _starting{Component::kStartPhase};
    PhaseList _fixedUpdating{Component::kFixedUpdatePhase};
    PhaseList _updating{Component::kUpdatePhase};
    PhaseList _lateUpdating{Component::kLateUpdatePhase};
    std::vector<std::shared_ptr<RoutineState>> _routines;       // start order
    std::vector<std::shared_ptr<RoutineState>> _spareRoutines;  // ended, held by no one else
    std::vector<Ref<Object>> _pendingDestroy;
    std::vector<Ref<Component>> _pendingWake;
    int _buildDepth = 0;
    bool _inFrame = false;
};

}  // namespace engine

#pragma once
// A behaviour attached to a GameObject. The world calls, in this order over a component's life:
// Awake (once, when its object is first active), OnEnable, Start (once, before its first Update),
// Update / LateUpdate / FixedUpdate while enabled and active, OnDisable, OnDestroy. OnApplicationPause
// and OnApplicationQuit reach every component of an active object. OnOverlay is the debug-window pass:
// a window backend runs it after the game's picture, inside a Dear ImGui frame, so a component may draw
// ImGui windows there and nowhere else; headless runs have no such pass.
// A component that does not override Update, LateUpdate or FixedUpdate costs the frame loop nothing in
// that phase after the first call; so do disabled components and those of inactive objects.
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {

class GameObject;
class RectTransform;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *_gameObject; }
    RectTransform& transform() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // How often the component has been switched off: a deferred call that finds the same count when it
    // is due knows the component stayed on all along, even if it was switched off and on in between.
    std::uint64_t TimesDisabled() const { return _extras ? _extras->timesDisabled : 0; }
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    // Changes whenever the component is switched on or off, for predicates that read Enabled().
    const Watched& EnabledState() const;

    // Starts a routine under a name; it runs at once up to its first wait. Returns false (and drops the
    // routine) when the object is inactive, as a routine cannot start there.
    bool StartRoutine(const std::string& name, Routine routine);
    bool StartRoutine(Routine routine) { return StartRoutine({}, std::move(routine)); }
    // Stops every running routine of this name on this component.
    void StopRoutine(const std::string& name);
    void StopAllRoutines();
    bool IsRoutineRunning(const std::string& name) const;

    // Subscribes for the component's life: the handler is dropped when the component is destroyed (not
    // when it is disabled or its object deactivated, so a hidden window still follows the money). It
    // may capture `this` freely. Safe to call during the event's own invocation.
    template <typename... Args, typename Fn>
    void Listen(Event<Args...>& event, Fn&& handler) {
        if (IsDestroyed()) return;
        extras().subscriptions.push_back(event.Listen(std::forward<Fn>(handler)));
    }
    // Ends every subscription made with Listen.
    void StopListening() {
        if (_extras) _extras->subscriptions.clear();
    }

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions tell the world that the component has nothing to do in the phase.
    virtual void Update();
    virtual void LateUpdate();
    virtual void FixedUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    virtual void OnOverlay() {}

    // For a component whose Update (or LateUpdate) has nothing to do for a while: the frame loop leaves
    // it out of the phase until it asks to take part again.
    void SetUpdating(bool updating) { setInPhase(kUpdatePhase, updating); }
    void SetLateUpdating(bool lateUpdating) { setInPhase(kLateUpdatePhase, lateUpdating); }

    // Fast-forward (World::PassIdleFrames). A component that updates every frame may still let the
    // world pass over frames when it can compute them at once. FramesToPass: how many of the coming
    // frames it can leave to PassFrames, 0 when it must be updated in the next one; in those frames its
    // updates would change nothing that another component, a routine, the save or the bot reads.
    // While FramesToPass is asked, the clock shows the steps (DeltaTime, UnscaledDeltaTime) of the coming
    // frames, and its times and frame count those of the last computed frame. PassFrames is called once
    // the clock has moved over them and leaves the component exactly as that many Update, LateUpdate and
    // FixedUpdate calls would have.
    virtual long long FramesToPass() const { return 0; }
    // What FramesToPass answers when no coming frame needs the component.
    static constexpr long long kEveryFrame = std::numeric_limits<long long>::max();
    virtual void PassFrames(long long /*frames*/) {}

private:
    friend class GameObject;
    friend class PhaseList;
    friend class World;
    // The frame loop's phases, as bits.
    static constexpr std::uint8_t kStartPhase = 1;
    static constexpr std::uint8_t kFixedUpdatePhase = 2;
    static constexpr std::uint8_t kUpdatePhase = 4;
    static constexpr std::uint8_t kLateUpdatePhase = 8;
    void setInPhase(std::uint8_t phase, bool on);
    // Subscriptions, the watch on the enabled flag and the count of switch-offs are for the few
    // components that use them; the many pictures and labels use none, so they live apart, made when
    // first needed. Fewer still wait on the enabled flag: its watch is made when first asked for.
    struct Extras {
        std::vector<Subscription> subscriptions;
        std::optional<Watched> enabledState;
        std::uint64_t timesDisabled = 0;
    };
    Extras& extras() const;
    // The members go from small to large so that the flags fill what the base leaves over.
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enableCalled = false;      // OnEnable ran without a matching OnDisable
    std::uint8_t _listedIn = 0;      // the phases whose lists hold it
    std::uint8_t _unusedPhases = 0;  // the phases it does not override
    GameObject* _gameObject = nullptr;
    std::size_t _worldSlot = 0;  // its place in the world's component list, so that destroying it is cheap
    std::uint64_t _order = 0;    // creation order, which is the order of every phase
    std::vector<std::shared_ptr<RoutineState>> _routines;
    mutable std::unique_ptr<Extras> _extras;
};

}  // namespace engine

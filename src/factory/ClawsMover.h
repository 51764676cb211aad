#pragma once
// The claws' lift: an endlessly scrolling strip that carries closed boxes from the stages up into the
// factory, where each box becomes a stored record in the load dock. Dragging over it speeds it up for a
// moment.
#include <cstdint>
#include <vector>

#include "balance/TimeScaleManager.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "factory/ParentChain.h"

class Box;
class Factory;

class ClawsMover : public engine::Component {
public:
    static constexpr float kMaxBoost = 5;
    static constexpr float kBoostFadeSeconds = 2.5f;

    // Scene wiring.
    engine::Ref<engine::GameObject> _claws;       // the strip; its texture repeats every 0.8 of its height
    engine::Ref<engine::GameObject> _posUp;       // where boxes leave the lift
    engine::Ref<engine::GameObject> _rootCanvas;  // converts lift speed to world units
    engine::Ref<Factory> _factory;
    // Where boxes are drawn from the moment they slide over until they reach the top, whatever the stage
    // column clips and however it is scrolled: a layer on the lift with a DrawPortal. Optional.
    engine::Ref<engine::GameObject> _boxLayer;
    std::vector<engine::Ref<engine::Image>> _clawBlur;  // lowest threshold first
    float _speedForMinBlur = 5;
    float _speedForMaxBlur = 20;

    // Lift speed in local units per second: the factory level's speed, the drag boost, the game speed.
    float Speed() const;
    engine::Vec2 PositionUp() const;
    bool IsMovingBox() const { return !_movingUpBoxes.empty(); }
    float XSpeed() const { return _xSpeed; }

    // A drag of force k in [0, 1] raises the boost to 4k + 1; a weaker drag never lowers it. The boost
    // then fades linearly back to 1 in 2.5 seconds.
    void AddForce01(float k);
    // Whether the box can slide onto the lift now without meeting a lifted box on its way up; touching
    // at the edge counts as meeting.
    bool IsAllowShiftRight(const Box& box) const;
    // Lifts the box to the top, returns it to its pool and stores its price in the load dock. A box
    // already on the lift is lifted once.
    void MoveUpBox(Box& box, int numberOfStage);
    // The box starts to slide over from its stage: the lift shows the part of it that has left the column.
    void ShowSlidingBox(Box& box);
    // Changes in every frame in which the lift moves its boxes: what IsAllowShiftRight answers changes
    // with it, and a fast-forward leaves the lift to say when a box it refused could be let on.
    const engine::Watched& FrameTick() const { return _frameTick; }

protected:
    void Awake() override;
    void Update() override;
    // The strip's scrolling and the blur are only drawn, and each frame's step is the same while
    // nothing acts: a fast-forward computes the frames at once, and the lifted boxes' rise up to the
    // frame before the first of them arrives.
    long long FramesToPass() const override;
    void PassFrames(long long frames) override;

private:
    engine::Routine toDownSpeed();
    engine::Routine toMoveUp(engine::Ref<Box> box, int numberOfStage);
    // What every lifted box's step of this frame shares: the layer's chain, taken once a frame, the
    // canvas's vertical scale, the frame time, the factory level's lift speed (none of them changes
    // while the routines run) and the time-scale manager whose game speed each box reads in its turn.
    struct FrameStep {
        long long frame = -1;
        float scaleY = 1;
        float deltaTime = 0;
        float liftSpeed = 0;
        const TimeScaleManager* timeScale = nullptr;  // none: normal speed
        float GameSpeed() const { return timeScale ? timeScale->XSpeed() : 1.0f; }
    };
    // Asked by every lifted box every frame: only the first box of a frame takes the step.
    const FrameStep& frameStep() {
        if (_frameStep.frame != engine::Time::FrameCount()) takeFrameStep();
        return _frameStep;
    }
    void takeFrameStep();
    // One box's ride up the lift, in its routine; the lift knows every ride while it lasts.
    struct Ride {
        Ride(ClawsMover& owner, engine::Ref<Box> lifted, float top, std::size_t at);
        ~Ride();
        Ride(const Ride&) = delete;
        Ride& operator=(const Ride&) = delete;

        ClawsMover& lift;
        engine::Ref<Box> box;
        float endY = 0;
        // Where the box stands in the list: it moves only when a box below it in the list leaves, so
        // looking it up every frame for every lifted box would make a long lift cost its length squared.
        std::size_t index = 0;
        // The box's world position as its last step left it, good as long as neither its local position
        // nor the layer's chain has changed in any bit since.
        engine::Vec3 world{}, local{};
        std::uint64_t chain = 0;
        bool stepped = false;
        // The steps a fast-forward worked out ahead, good for as long as the box goes the way they went:
        // the next ask finds it where they put it and works out no new ones.
        struct Lookahead {
            long long frame = -1;  // the frame in which the box stood at path[0]
            float step = 0;
            std::uint64_t chain = 0;
            std::vector<engine::Vec3> path;  // after 0, 1, 2, ... steps, up to the first at the top
            bool arrives = false;            // whether path's last position is at the top
        };
        mutable Lookahead ahead;
    };
    bool rise(Ride& ride);
    // Whether the ride's coming steps can be worked out ahead: its box rose this frame and is untouched.
    bool risesAsWorkedOut(const Ride& ride) const;
    // How many frames such a ride can pass without arriving, at most `limit`: its steps worked out
    // ahead with this frame's, which stay the same over frames that no one acts in.
    long long framesToArrive(const Ride& ride, long long limit) const;
    // How many coming frames every box refused room in this frame surely stays refused: the lifted
    // boxes in its way only rise, by a frame's step at most.
    long long framesRefused() const;
    // How far up this frame's step takes a lifted box in the world.
    float liftStep() const;
    // Where a box waiting to slide over would meet a lifted box: lifted heights from low - half to
    // high + half, at the canvas's scale and the lift's speed.
    struct RoomBand {
        float low, high, half;
    };
    RoomBand roomBand(const Box& box, float canvasScaleX, float speed) const;
    bool mayShiftRight(const Box& box) const;
    void workOutAhead(const Ride& ride, float step) const;
    engine::Vec2 canvasScale() const;
    // Moves the strip as `frames` updates of this frame's length would, and sets the blur.
    void scroll(long long frames);
    void takeOnLift(Box& box);
    const std::vector<float>& liftedHeights() const;
    void refreshLiftedHeights() const;
    void forgetDestroyedBoxes();

    float _heightMax = 0;
    float _startPosY = 0;
    std::vector<engine::Ref<Box>> _movingUpBoxes;
    // World heights of the lifted boxes, in list order. Every stage with a closed box checks against
    // every lifted box each frame; a long column keeps dozens of boxes on the lift, far too many world
    // positions to walk up the tree for each check. Lifted boxes hang under the lift's own layer, so
    // the column's scrolling does not move them: toMoveUp puts in the new height of the box it moves
    // and takes them all again when the list changes; Update drops destroyed boxes. A query in a
    // frame whose Update did not run (the lift switched off) takes them itself.
    mutable std::vector<float> _liftedHeights;
    mutable long long _liftedHeightsFrame = -1;
    // The lift layer's transforms, taken once a frame for the positions of the boxes under it.
    mutable factory::ParentChain _layerChain;
    FrameStep _frameStep;
    std::vector<Ride*> _rides;                       // in the order the boxes came
    mutable std::vector<const Ride*> _highestRides;  // FramesToPass's, kept for its memory
    // Changes in every frame's update: the lifted boxes rise in every frame a fast-forward computes,
    // and wait unasked over the frames it passes, which PassFrames makes up. (The lift is never
    // switched off; switched off, it would hold its boxes where they are.)
    engine::Watched _frameTick;
    // The boxes IsAllowShiftRight refused room in the frame it was last asked.
    mutable std::vector<engine::Ref<const Box>> _refused;
    mutable long long _refusedFrame = -1;
    float _xSpeed = 1;
};

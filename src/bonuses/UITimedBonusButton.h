#pragma once
// A bonus offer that stays on screen for a while, its ring draining as the time runs out; it hides
// itself when the time is up or when tapped. The drain runs on real time, so the offer keeps going
// while an advert freezes the game. Running exactly while its object is shown. The magic-anthill and
// the clear-factory buttons share one place on screen and this behaviour; they differ in their tap.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class UITimedBonusButton : public engine::Component {
public:
    // Scene wiring.
    engine::Ref<engine::Image> _filling;
    engine::Ref<engine::Button> _button;

    // Shows the button and drains its ring over `seconds` from full.
    void Run(float seconds);
    bool IsRunButton() const;

protected:
    void Awake() override;
    void Update() override;
    // The drain counts frame times up, the same in every frame that no one acts in: a fast-forward
    // passes the frames up to the one in which the offer runs out, the ring drained as they would.
    long long FramesToPass() const override;
    void PassFrames(long long frames) override;
    virtual void onClick() = 0;
    // Stops the drain and hides the button.
    void stopAndHide();

private:
    engine::Routine toDrain(float seconds);
    // One frame of the drain, in the routine's turn; false once the time is up.
    bool drainStep();

    float _seconds = 0;
    double _elapsed = 0;
    // Changes in every frame's update: the drain steps in every frame a fast-forward computes.
    engine::Watched _frameTick;
};

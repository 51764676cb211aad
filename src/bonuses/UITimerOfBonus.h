#pragma once
// The countdown of a running bonus ("5:00" down to "0:00"), in game time, so it stands still with the
// game behind an advert. It hides itself once the time is up. Built hidden.
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

class UITimerOfBonus : public engine::Component {
public:
    engine::Ref<engine::Text> _time;  // scene wiring

    // Shows the label and starts the countdown afresh from `seconds`.
    void Run(float seconds);

    // Minutes, a colon and the seconds with at least two digits; a negative time reads as 0:00.
    static std::string Format(double seconds);

protected:
    void Update() override;
    // The countdown is computed frame by frame in its routine's turn; between the seconds the label
    // reads, a fast-forward makes up the frames at once.
    long long FramesToPass() const override;
    void PassFrames(long long frames) override;

private:
    // What the label reads: whole minutes and the seconds left over.
    struct Reading {
        long long minutes = 0;
        long long seconds = 0;
        bool operator==(const Reading&) const = default;
    };
    static Reading ReadingOf(double seconds);
    static std::string Format(Reading reading);

    engine::Routine toUpdateTimer(double seconds);
    // One frame of the countdown; false once the time is up.
    bool timerStep();

    std::optional<Reading> _shown;
    double _remaining = 0;
    engine::Watched _frameTick;  // every frame's update: the countdown's step is asked in each
};

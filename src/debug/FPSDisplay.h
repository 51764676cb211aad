#pragma once
// The frame-time read-out: a label across the top of the screen with the smoothed frame time, the frame
// rate it makes and the engine's time scale.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/ui/DrawList.h"

class FPSDisplay : public engine::Component {
public:
    // Scene settings.
    engine::TextAlign _anchorText = engine::TextAlign::UpperRight;
    engine::Color _colorText{1, 0, 0, 1};

    // Smoothed real frame time in seconds; 0 before the first frame.
    float DeltaTime() const { return deltaTime; }
    // "16.7 ms (60 fps)", a line break, then "1 TimeScale".
    std::string Text() const;

protected:
    void Update() override;
    void OnOverlay() override;

private:
    float deltaTime = 0;
};

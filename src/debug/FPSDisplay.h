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
    // Centred: the corners of the top strip hold the money, LEVEL UP and an advert's Close.
    engine::TextAlign _anchorText = engine::TextAlign::UpperCenter;
    engine::Color _colorText{1, 0, 0, 1};

    // Smoothed real frame time in seconds; 0 before the first frame.
    float DeltaTime() const { return deltaTime; }
    // "16.7 ms (60 fps)", a line break, then "1 TimeScale".
    std::string Text() const;
    // Where the text is drawn, in window pixels (top-left corner and size), and its font size.
    struct Area {
        float x, y, width, height, fontSize;
    };
    Area TextArea(float screenWidth, float screenHeight) const;

protected:
    void Update() override;
    void OnOverlay() override;

private:
    float deltaTime = 0;
};

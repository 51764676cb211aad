#pragma once
// The time-scale slider: from the left end (normal speed) to the right end (51 times as fast), in a
// window of its own that TurnWindow() shows and hides.
#include "engine/Component.h"

class DebugTimeScael : public engine::Component {
public:
    static constexpr const char* kWindowTitle = "Time scale";

    void TurnWindow() { _window = !_window; }
    bool IsWindowShown() const { return _window; }

    float SliderValue() const { return _slider; }
    // Moves the slider (clamped to 0..1); a new value sets the engine's time scale to value × 50 + 1.
    void SetSliderValue(float value);

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnOverlay() override;

private:
    bool _window = false;
    float _slider = 0;
};

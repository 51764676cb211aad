#pragma once
// Fits the interface's root rectangle into the screen above the advert banner: its anchors become the
// screen area left free, in fractions of the screen. Applied when created and on every banner status
// change; an unchanged area leaves the anchors alone.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/RectTransform.h"

class BannerUnit;

struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;  // pixels, y up from the bottom edge
    bool operator==(const ScreenRect&) const = default;
};

class BoundsController : public engine::Component {
public:
    // Scene settings: a testers' margin to see the layout inside a smaller safe area.
    bool _debugSafeScreen = false;
    float _debugSafeScreenK = 0.07f;

    void UpdateArea();
    const ScreenRect& LastSettedArea() const { return m_lastSettedArea; }

protected:
    void Awake() override;

private:
    engine::RectTransform* _rect = nullptr;
    BannerUnit* _unit = nullptr;
    ScreenRect m_deviceSafeArea;
    ScreenRect m_lastSettedArea;
};

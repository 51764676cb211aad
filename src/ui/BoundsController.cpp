/*
 * Turns the free screen area into anchors for the root rectangle. Awake stores the rectangle, the
 * full screen area and the banner unit before the first UpdateArea, which reads all three; later
 * banner events run the same calculation again from the full area, so margins never add up.
 */
#include "ui/BoundsController.h"

#include <algorithm>
#include <sstream>
#include <string>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Canvas.h"
#include "ui/BannerUnit.h"

void BoundsController::Awake() {
    _rect = &transform();
    const engine::Vec2 screen = engine::Canvas::ScreenSize();
    m_deviceSafeArea = {0, 0, screen.x, screen.y};
    _unit = BannerUnit::Current();
    UpdateArea();
    if (_unit) Listen(_unit->OnBannerReadyStatusChangedEvent(), [this] { UpdateArea(); });
}

void BoundsController::UpdateArea() {
    ScreenRect r = m_deviceSafeArea;
    const engine::Vec2 screen = engine::Canvas::ScreenSize();
    if (_unit) {
        if (_unit->IsBannerShowing()) {
            // The banner's height is given for an 800 x 600 reference screen.
            const float s = std::max(screen.x / 800.0f, screen.y / 600.0f);
            // On a 1600 x 900 screen s is max(2, 1.5) = 2, so a banner height of 50 takes 100
            // pixels off the bottom and leaves 800.
            const float h = s * _unit->HeightOfBanerInPixels();
            engine::Log::Info("Update of screen rect. IsBannerShowing = True");
            std::ostringstream line;
            line << "HeightOfBanerInPixels = " << h;
            engine::Log::Info(line.str());
            r.y += h;
            r.height -= h;
        } else {
            engine::Log::Info("Update of screen rect. IsBannerShowing = False");
        }
    }
    if (_debugSafeScreen) {
        // Half of the share goes to each end: 800 pixels at 0.07 lose 28 at the bottom and 28 at
        // the top.
        const float margin = r.height * _debugSafeScreenK * 0.5f;
        r.y += margin;
        r.height -= 2 * margin;
    }
    // The size check also keeps the divisions below from dividing by zero.
    if (r == m_lastSettedArea || screen.x <= 0 || screen.y <= 0) return;
    _rect->anchorMin = {r.x / screen.x, r.y / screen.y};
    _rect->anchorMax = {(r.x + r.width) / screen.x, (r.y + r.height) / screen.y};
    m_lastSettedArea = r;
}

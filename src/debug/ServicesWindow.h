#pragma once
// The "Services" window of the bundle's debug panel: the consent state, each ad unit's readiness and
// the simulated network's fill, the banner (with buttons to show and hide it), and the last analytics
// events. It shows while the bundle's debug panel is open (the developer menu's "Services" box).
#include <string>
#include <vector>

#include "engine/Component.h"

class ServicesWindow : public engine::Component {
public:
    static constexpr const char* kWindowTitle = "Services";

    static bool IsShown();
    // The panel open or closed, through the bundle's debug-panel manager.
    static void Toggle();
    // The window's lines, as drawn (the tests read them).
    static std::vector<std::string> Lines();

protected:
    void Awake() override;
    void OnOverlay() override;
};

#pragma once
// The bundle's debug panel: with the testers' tools on, the "Services" window of the debug tools shows
// it (consent, the ad units, the banner, the last analytics events). The bundle only says whether it is
// open.
namespace Plexa {

class DebugPanelManager {
public:
    // Hides the panel when it is shown, else shows it.
    void OpenDebugPanel();
    // The panel's bug-report sheet: there is none in a desktop build, so it opens the panel.
    void ShowBugReport();
    static bool IsVisible();
    static void SetVisible(bool visible);
};

}  // namespace Plexa

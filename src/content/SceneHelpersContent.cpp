#include "content/SceneHelpersContent.h"

#include "content/Layout.h"
#include "content/WindowWidgets.h"
#include "engine/Device.h"
#include "ui/BoundsController.h"
#include "ui/DisableObjectByPlatform.h"
#include "ui/MainConst.h"
#include "ui/ThemeManager.h"
#include "ui/TurnerObject.h"

namespace content {

void PlaceSceneHelpers(GameObject& windowsLayer, ThemeManager& themes) {
    // The interface's root rectangle: its anchors follow the screen area the banner leaves free.
    auto* safeArea = box("SafeArea", &windowsLayer, {layout::kWidth / 2, layout::kHeight / 2}, {0, 0});
    safeArea->Transform().anchorMin = {0, 0};
    safeArea->Transform().anchorMax = {1, 1};
    safeArea->AddComponent<BoundsController>();

    // Testers see which build they hold; a live build drops the badge when the scene starts.
    auto* turner = box("TestBuildBadge", &windowsLayer, {layout::kWidth - 150, layout::kTopBar.y - 40}, {260, 50});
    auto* badge = label("Badge", turner, {0, 0}, {260, 50}, "TEST BUILD", 34, Color::RGB(214, 76, 64));
    auto* turnerObject = turner->AddComponent<TurnerObject>();
    turnerObject->_target = &badge->gameObject();
    turnerObject->_modes = {MainConst::Mode::Test, MainConst::Mode::Console};
    turnerObject->RemoveSelf = true;

    // On a computer the phone's back key is Escape; the quit confirmation says so there only.
    if (auto* quitPanel = windowsLayer.Find("WindowRoots/QuitGameWindow/Panel")) {
        // In the panel's ink, which the theme colours with the panel.
        auto* hint = label("EscapeHint", quitPanel, {0, -282}, {760, 40}, "Esc is the back key: it brings you here", 30,
                           kBodyText);
        themes.ItemsOnPanelTM.emplace_back(hint);
        hint->gameObject().AddComponent<DisableObjectByPlatform>()->_toEnable = {engine::Platform::Desktop};
    }
}

}  // namespace content

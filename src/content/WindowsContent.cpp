#include "content/WindowsContent.h"

#include <memory>
#include <string>
#include <vector>

#include "content/Layout.h"
#include "content/NewStageWindowsContent.h"
#include "content/RatingPopupContent.h"
#include "content/RewardWindowsContent.h"
#include "content/Themes.h"
#include "content/UpgradeWindowsContent.h"
#include "content/WindowWidgets.h"
#include "director/GameDirector.h"
#include "engine/World.h"
#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "factory/Factory.h"
#include "ui/ThemeManager.h"
#include "ui/TouchCirclesManager.h"
#include "ui/UISettings.h"
#include "ui/UIWindowSystem.h"

namespace content {
namespace {

using engine::AnimatedProperty;
using engine::Color;
using engine::GameObject;
using engine::Vec2;

using widgets::box;
using widgets::button;
using widgets::kStayGreen;
using widgets::kTitleText;
using widgets::label;
using widgets::panel;
using widgets::window;

void quitWindow(GameObject& parent, UIWindowSystem& system, ThemeManager& themes) {
    const Vec2 size{860, 620};
    auto parts = window(parent, "QuitGameWindow", "Quit Game", size, themes);
    widgets::bodyText(parts.body, {0, 40}, {760, 220}, "Do you want to leave the game?\nYour progress is saved.", 48,
                      themes);
    system.Listen(button("Quit", parts.body, {-200, -200}, {340, 130}, "Quit", widgets::kQuitRed)->OnClick(),
                  [&system] { system.QuitGame(); });
    widgets::closesCurrentWindow(*button("Stay", parts.body, {200, -200}, {340, 130}, "Stay", kStayGreen), system);
    system._windows.push_back({parts.root, WindowId::QuitGame});
}

void touchCircles(GameObject& parent) {
    auto* pool = box("TouchCircles", &parent, {0, 0}, {layout::kWidth, layout::kHeight});
    auto ripple = std::make_shared<engine::AnimationClip>("Ripple", 0.45f);
    ripple->AddTrack("", AnimatedProperty::ScaleX, {{0, 0.3f}, {0.45f, 1.3f}})
        .AddTrack("", AnimatedProperty::ScaleY, {{0, 0.3f}, {0.45f, 1.3f}})
        .AddTrack("", AnimatedProperty::ColorA, {{0, 0.7f}, {0.45f, 0}});
    auto* circle = GameObject::Create("Circle", pool, [ripple](GameObject& root) {
        root.Transform().sizeDelta = {140, 140};
        auto* image = root.AddComponent<engine::Image>();
        image->SetCornerRadius(70);
        image->SetColor({1, 1, 1, 0});
        image->SetRaycastTarget(false);
        root.AddComponent<engine::Animator>()->AddState("Ripple", ripple);
    });
    pool->AddComponent<TouchCirclesManager>()->_prefCircle = circle->GetComponent<engine::Animator>();
}

// The save code's two rows, in a strip under the panel's right end that slides with it: the panel's row
// is full with its switches, and the left end is above the timed offers' places. Then the window that
// asks before a pasted game replaces the one in play.
void saveCodeRows(GameObject& root, GameObject& panelObject, UISettings& ui, ThemeManager& themes) {
    const Vec2 stripSize{370, 120};
    const Vec2 panelSize = panelObject.Transform().sizeDelta;
    // The panel's contents are placed from its left edge.
    auto* strip =
        panel("SaveCodeRows", &panelObject, {panelSize.x - stripSize.x / 2, -(panelSize.y / 2 + 10 + stripSize.y / 2)},
              stripSize, widgets::kPanelLight, 30);
    themes.Panel.emplace_back(strip);
    auto row = [&](const char* name, float y, const char* caption) {
        auto* rowButton = button(name, &strip->gameObject(), {0, y}, {350, 50}, caption, widgets::kPanelDark);
        rowButton->gameObject().Find("Label")->GetComponent<engine::Text>()->SetFontSize(34);
        return rowButton;
    };
    ui.Listen(row("CopySaveCode", 28, "Copy save code")->OnClick(), [&ui] { ui.OnClickCopySaveCode(); });
    ui.Listen(row("PasteSaveCode", -28, "Paste save code")->OnClick(), [&ui] { ui.OnClickPasteSaveCode(); });

    auto* asking = box("PasteSaveCodeWindow", &root, {0, 0}, {layout::kWidth, layout::kHeight});
    // Holds the touches the game behind would take.
    panel("Shade", asking, {layout::kWidth / 2, layout::kHeight / 2}, {layout::kWidth, layout::kHeight},
          Color::RGB(10, 30, 10, 0.6f), 0);
    auto parts = window(*asking, "Window", "Save Code", {900, 680}, themes);
    ui._pasteText = widgets::bodyText(parts.body, {0, 40}, {820, 300}, "", 48, themes);
    auto* take = button("Take", parts.body, {-210, -230}, {360, 130}, "Play it", kStayGreen);
    auto* cancel = button("Cancel", parts.body, {210, -230}, {360, 130}, "Cancel", widgets::kQuitRed);
    ui._pasteWindow = asking;
    ui._pasteTakeButton = &take->gameObject();
    ui.Listen(take->OnClick(), [&ui] { ui.OnClickTakePastedGame(); });
    ui.Listen(cancel->OnClick(), [&ui] { ui.OnClickCancelPaste(); });
}

// The less-motion switch, right of the vibration switch on the panel's row: a taller panel would cover
// the timed offers under the gear. Its caption, then ON or OFF; the switch's object takes the tap.
struct LessMotionSwitch {
    GameObject* on;
    GameObject* off;
    engine::Button* button;
};

LessMotionSwitch lessMotionSwitch(GameObject* panelObject, ThemeManager& themes) {
    const Vec2 size{150, 90};
    themes.ItemsOnPanelTM.emplace_back(
        label("LessMotionLabel", panelObject, {590, 0}, {230, 90}, "Less motion", 40, Color::RGB(70, 45, 20)));
    auto* toggle = box("LessMotionSwitch", panelObject, {800, 0}, size);
    auto* on = panel("On", toggle, {0, 0}, size, kStayGreen, 45);
    label("Label", &on->gameObject(), {0, 0}, size, "ON", 44, kTitleText);
    auto* off = panel("Off", toggle, {0, 0}, size, Color::RGB(120, 120, 120), 45);
    label("Label", &off->gameObject(), {0, 0}, size, "OFF", 44, kTitleText);
    auto* hit = toggle->AddComponent<engine::Image>();
    hit->SetColor({1, 1, 1, 0});
    return {&on->gameObject(), &off->gameObject(), toggle->AddComponent<engine::Button>()};
}

void settings(GameObject& parent, ThemeManager& themes) {
    constexpr float kTop = layout::kTopBar.y;
    auto* root = box("Settings", &parent, {0, 0}, {layout::kWidth, layout::kHeight});
    // The panel opens along the gear's row, unfolding rightwards from beside the gear: above the timed
    // offers' place and the money boost's upper one, so that an offer running out stays in sight while
    // the panel is open, and never under the gear.
    const Vec2 gearAt{100, kTop - 60}, gearSize{120, 100};
    const Vec2 panelSize{895, 120};
    const float panelLeft = gearAt.x + gearSize.x / 2 + 10;
    auto* settingsPanel = panel("SettingsPanel", root, {panelLeft + panelSize.x / 2, kTop - 5 - panelSize.y / 2},
                                panelSize, Color::RGB(250, 236, 205), 30);
    settingsPanel->gameObject().Transform().pivot = {0, 0.5f};
    settingsPanel->gameObject().Transform().localPosition.x = panelLeft;
    themes.Panel.emplace_back(settingsPanel);
    auto* panelObject = &settingsPanel->gameObject();
    // The panel's contents are placed from its pivot, its left edge, so that they slide in with it.
    themes.ItemsOnPanelTM.emplace_back(
        label("VibrationLabel", panelObject, {155, 0}, {260, 90}, "Vibration", 48, Color::RGB(70, 45, 20)));
    auto* toggle = box("VibrationSwitch", panelObject, {385, 0}, {170, 90});
    auto* on = panel("On", toggle, {0, 0}, {170, 90}, kStayGreen, 45);
    label("Label", &on->gameObject(), {0, 0}, {170, 90}, "ON", 44, kTitleText);
    auto* off = panel("Off", toggle, {0, 0}, {170, 90}, Color::RGB(120, 120, 120), 45);
    label("Label", &off->gameObject(), {0, 0}, {170, 90}, "OFF", 44, kTitleText);
    // The switch itself catches the tap over both looks.
    auto* hit = toggle->AddComponent<engine::Image>();
    hit->SetColor({1, 1, 1, 0});
    auto* switchButton = toggle->AddComponent<engine::Button>();
    const auto lessMotion = lessMotionSwitch(panelObject, themes);

    auto slide = std::make_shared<engine::AnimationClip>("ShowSettings", 0.25f);
    slide->AddTrack("", AnimatedProperty::ScaleX, {{0, 0}, {0.25f, 1}});
    auto* player = panelObject->AddComponent<engine::Animation>();
    player->AddClip(slide);

    // After the panel, so that the panel slides out from under it.
    auto* gear = button("SettingsButton", root, gearAt, gearSize, "\u2699", Color::RGB(139, 90, 43));
    themes.PanelDark.emplace_back(gear->gameObject().GetComponent<engine::Image>());
    auto* ui = gear->gameObject().AddComponent<UISettings>();
    ui->_settingsContainer = player;
    ui->_showSettings = slide;
    ui->_vibrateIconOn = &on->gameObject();
    ui->_vibrateIconOff = &off->gameObject();
    ui->Listen(gear->OnClick(), [ui] { ui->OnClickSettings(); });
    ui->Listen(switchButton->OnClick(), [ui] { ui->OnClickVibrationButton(); });
    ui->_lessMotionIconOn = lessMotion.on;
    ui->_lessMotionIconOff = lessMotion.off;
    ui->Listen(lessMotion.button->OnClick(), [ui] { ui->OnClickLessMotionButton(); });
    saveCodeRows(*root, *panelObject, *ui, themes);
}

}  // namespace

void BuildWindows(GameObject& windowsLayer, GameDirector& director) {
    auto* layer = &windowsLayer;
    auto* themes = director.ThemeManager();
    themes->_themes = BuildThemes();
    touchCircles(*layer);
    settings(*layer, *themes);

    auto* system = GameObject::Create("UIWindowSystem", layer)->AddComponent<UIWindowSystem>();
    director._uIWindowSystem = system;
    auto* shadow = panel("Shadow", layer, {layout::kWidth / 2, layout::kHeight / 2}, {layout::kWidth, layout::kHeight},
                         Color::RGB(10, 30, 10, 0.6f), 0);
    system->_shadow = shadow->gameObject().AddComponent<engine::CanvasGroup>();
    themes->ShadowOfWindows = shadow;

    auto* windows = box("WindowRoots", layer, {0, 0}, {layout::kWidth, layout::kHeight});
    BuildUpgradeWindows(*windows, *system, *themes);
    BuildNewStageWindows(*windows, *system, *themes);
    BuildRewardWindows(*windows, *system, *themes, engine::World::Get().FindObjectOfType<Factory>());
    BuildRatingPopup(*windows, *system, *themes);
    quitWindow(*windows, *system, *themes);
}

}  // namespace content

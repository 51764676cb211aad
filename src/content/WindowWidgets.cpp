/*
 * Assembles the common window parts by adding components to the boxes and panels of the shapes
 * helpers. The simple pieces, label and picture, let the pointer through, and button and window
 * are composed from them. Parts that follow the theme are also added to the theme manager's lists,
 * while the colours given here are only their starting ones.
 */
#include "content/WindowWidgets.h"

#include "content/Layout.h"
#include "ui/ThemeManager.h"
#include "ui/UIWindowSystem.h"

namespace content::widgets {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

engine::Image* picture(const std::string& name, GameObject* parent, Vec2 center, Vec2 size, const std::string& sprite,
                       Color color) {
    auto* image = box(name, parent, center, size)->AddComponent<engine::Image>();
    image->SetColor(color);
    if (!sprite.empty()) image->SetSprite(sprite);
    // The given size is a limit rather than an exact fit: a picture of another shape keeps its
    // proportions inside it.
    image->SetPreserveAspect(true);
    image->SetRaycastTarget(false);
    return image;
}

engine::Text* label(const std::string& name, GameObject* parent, Vec2 center, Vec2 size, const std::string& text,
                    float fontSize, Color color) {
    auto* label = box(name, parent, center, size)->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetColor(color);
    // Text often lies on a button, and would otherwise take the tap meant for it.
    label->SetRaycastTarget(false);
    return label;
}

engine::Button* button(const std::string& name, GameObject* parent, Vec2 center, Vec2 size, const std::string& text,
                       Color color) {
    auto* image = panel(name, parent, center, size, color, 28);
    // Other builders find this child by the name "Label" to change its text, so the name must
    // stay.
    label("Label", &image->gameObject(), {0, 0}, size, text, 52, kTitleText);
    return image->gameObject().AddComponent<engine::Button>();
}

void closesCurrentWindow(engine::Button& button, UIWindowSystem& system) {
    // The handler holds the system by reference, so the system must outlive the subscription.
    system.Listen(button.OnClick(), [&system] { system.RequestToHideCurrentWindow(); });
}

void recolorTexts(GameObject& root, Color color) {
    // Visits root itself, then its children depth first. Texts added afterwards keep their own
    // colour.
    if (auto* text = root.GetComponent<engine::Text>()) text->SetColor(color);
    for (std::size_t i = 0; i < root.ChildCount(); ++i) recolorTexts(*root.Child(i), color);
}

GameObject* blocker(const std::string& name, engine::Button& button, float radius) {
    auto& target = button.gameObject();
    const auto& at = target.Transform();
    // The button's local position can be reused as it is because both share a parent. It is copied
    // once, so a button moved later leaves its cover behind.
    return &panel(name, target.Parent(), at.localPosition.xy(), at.sizeDelta, kBlocker, radius)->gameObject();
}

WindowParts window(GameObject& parent, const std::string& name, const std::string& title, Vec2 size,
                   ThemeManager& themes) {
    auto* root = box(name, &parent, {0, 0}, {layout::kWidth, layout::kHeight});
    const Vec2 center{layout::kWidth / 2, 1000};
    auto* body = panel("Panel", root, center, size, kPanelLight, 36);
    // The bar's centre lies 80 below the panel's top edge: a height of 1320 puts it at y = 580,
    // spanning 520 to 640.
    auto* bar = panel("TitleBar", &body->gameObject(), {0, size.y / 2 - 80}, {size.x - 40, 120}, kPanelDark, 28);
    auto* heading = label("Title", &bar->gameObject(), {0, 0}, {size.x - 80, 120}, title, 64, kTitleText);
    // Only the panel and the bar are listed; the heading stays white in every theme.
    themes.Panel.emplace_back(body);
    themes.PanelDark.emplace_back(bar);
    return {root, &body->gameObject(), heading};
}

engine::Text* bodyText(GameObject* body, Vec2 center, Vec2 size, const std::string& text, float fontSize,
                       ThemeManager& themes) {
    auto* written = label("Text", body, center, size, text, fontSize, kBodyText);
    // This entry is what sets the text apart from a plain label, whose colour stays as given.
    themes.ItemsOnPanelTM.emplace_back(written);
    return written;
}

}  // namespace content::widgets
